/*
 * Checks that a WorldStatic outlives the worlds that use it, yet goes back to its initial value as
 * each of them ends.
 */
#include <gtest/gtest.h>

#include "engine/scene/WorldStatic.h"
#include "support/TestWorld.h"

namespace {

engine::WorldStatic<int> worldCounter(7);

TEST(WorldStaticTest, EachWorldStartsFromTheInitialValue) {
    {
        test::TestWorld world;
        EXPECT_EQ(worldCounter.Get(), 7);
        *worldCounter = 12;
        EXPECT_EQ(*worldCounter, 12) << "the value holds within its world";
    }
    EXPECT_EQ(*worldCounter, 7) << "the world's end put it back";
    {
        test::TestWorld world;
        *worldCounter = 30;
    }
    {
        test::TestWorld world;
        EXPECT_EQ(*worldCounter, 7) << "a second world re-arms the reset";
    }
}

}  // namespace

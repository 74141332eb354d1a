/*
 * Checks the bounds of NextInt and NextFloat over a seeded generator; the integer maximum is
 * exclusive.
 */
#include "core/random/Random_NextExt.h"

#include <gtest/gtest.h>

namespace {

TEST(Random_NextExtTest, IntegerRanges) {
    engine::Random random(7);
    using game::Random_NextExt::NextInt;
    EXPECT_EQ(NextInt(random, 5, 5), 0);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(NextInt(random, 0, 1), 0);
        const int v = NextInt(random, 3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 6);
        // With min 10 and max 3 the span is 7, so results run from 10 to 16 and can exceed both
        // arguments.
        const int reversed = NextInt(random, 10, 3);
        EXPECT_GE(reversed, 10) << "the span is |max - min|, counted up from min";
        EXPECT_LE(reversed, 16);
    }
    const float f = game::Random_NextExt::NextFloat(random, 2, 4);
    EXPECT_GE(f, 2);
    EXPECT_LE(f, 4);
}

}  // namespace

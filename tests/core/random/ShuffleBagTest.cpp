/*
 * Draws whole cycles from a shuffle bag that rearranges the caller's shared vector as it goes.
 */
#include "core/random/ShuffleBag.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

TEST(ShuffleBagTest, ABagGivesEachElementOncePerCycle) {
    auto items = std::make_shared<std::vector<char>>(std::vector<char>{'A', 'B', 'C'});
    game::ShuffleBag<char> bag(items, 11);
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::set<char> drawn;
        drawn.insert(bag.Next());
        drawn.insert(bag.Next());
        // Must be read between the second and third draw: earlier draws may still move another
        // element to index 0.
        const char third = (*items)[0];
        EXPECT_EQ(bag.Next(), third) << "a cycle ends with what is at index 0";
        drawn.insert(third);
        EXPECT_EQ(drawn.size(), 3u);
    }
    game::ShuffleBag<char> single(std::make_shared<std::vector<char>>(1, 'Z'));
    EXPECT_EQ(single.Next(), 'Z');
    EXPECT_EQ(single.Next(), 'Z');
}

}  // namespace

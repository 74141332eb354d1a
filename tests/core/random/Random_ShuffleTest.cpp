/*
 * Shows that a shuffle depends only on its input and the generator's state, and keeps the same
 * elements.
 */
#include "core/random/Random_Shuffle.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

TEST(Random_ShuffleTest, SeededShufflesRepeatAndKeepTheElements) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    engine::Random first(42);
    engine::Random second(42);
    game::Random_Shuffle::Shuffle(a, first);
    game::Random_Shuffle::Shuffle(b, second);
    EXPECT_EQ(a, b);
    std::ranges::sort(a);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    std::vector<int> one{9};
    engine::Random untouched(3);
    // Comparing the generator's state shows that a one-element shuffle leaves later random results
    // unchanged.
    const engine::Random::State before = untouched.GetState();
    game::Random_Shuffle::Shuffle(one, untouched);
    EXPECT_EQ(untouched.GetState(), before) << "one element draws nothing";
}

}  // namespace

/*
 * Exercises the random helpers together: bounded numbers, in-place shuffles, the shuffle bag and
 * weighted selection. Fixed seeds make the runs repeatable, but the checks are on ranges and
 * contents, not on particular drawn values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/random/ICollectionExtensions.h"
#include "core/random/Random_NextExt.h"
#include "core/random/Random_Shuffle.h"
#include "core/random/ShuffleBag.h"

namespace {

TEST(RandomHelpersTest, IntegerRanges) {
    engine::Random random(7);
    using game::Random_NextExt::NextInt;
    // Equal bounds give 0, not the bound itself.
    EXPECT_EQ(NextInt(random, 5, 5), 0);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(NextInt(random, 0, 1), 0);
        const int v = NextInt(random, 3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 6);
        // The span here is 4294967295, too large for a 32-bit int, so it must be computed in a
        // wider or unsigned type. The upper bound stays exclusive.
        const int wide = NextInt(random, INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
    }
    const float f = game::Random_NextExt::NextFloat(random, 2, 4);
    EXPECT_GE(f, 2);
    EXPECT_LE(f, 4);
}

TEST(RandomHelpersTest, SeededShufflesRepeatAndKeepTheElements) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    engine::Random first(42);
    engine::Random second(42);
    game::Random_Shuffle::Shuffle(a, first);
    game::Random_Shuffle::Shuffle(b, second);
    EXPECT_EQ(a, b);
    // Sorting removes the order, leaving a check that no element was lost or duplicated.
    std::ranges::sort(a);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    std::vector<int> one{9};
    engine::Random untouched(3);
    const engine::Random::State before = untouched.GetState();
    game::Random_Shuffle::Shuffle(one, untouched);
    EXPECT_EQ(untouched.GetState(), before) << "one element draws nothing";
}

TEST(RandomHelpersTest, ABagGivesEachElementOncePerCycle) {
    auto items = std::make_shared<std::vector<char>>(std::vector<char>{'A', 'B', 'C'});
    game::ShuffleBag<char> bag(items, 11);
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::set<char> drawn;
        drawn.insert(bag.Next());
        drawn.insert(bag.Next());
        // The bag shuffles the shared vector in place, so index 0 has to be read after the second
        // draw and before the third.
        const char third = (*items)[0];
        EXPECT_EQ(bag.Next(), third) << "a cycle ends with what is at index 0";
        drawn.insert(third);
        EXPECT_EQ(drawn.size(), 3u);
    }
    game::ShuffleBag<char> single(std::make_shared<std::vector<char>>(1, 'Z'));
    // A bag of one has no other element to offer and repeats it on each draw.
    EXPECT_EQ(single.Next(), 'Z');
    EXPECT_EQ(single.Next(), 'Z');
}

TEST(RandomHelpersTest, WeightedSelection) {
    const std::vector<float> weights{0, 1, 3};
    const auto byElement = [&](size_t i) { return weights[i]; };
    using game::ICollectionExtensions::RandomWeightedSelect;
    EXPECT_EQ(RandomWeightedSelect(weights, 0.2f, byElement), 1);
    EXPECT_EQ(RandomWeightedSelect(weights, 0.5f, byElement), 2);
    // A roll of 1.0 reaches the total weight of 4, which lies beyond the last element's share, so
    // no index is returned.
    EXPECT_EQ(RandomWeightedSelect(weights, 1.0f, byElement), -1);
    EXPECT_EQ(RandomWeightedSelect(std::vector<float>{0, 0}, 0.5f, [](size_t) { return 0.0f; }), -1);
}

}  // namespace

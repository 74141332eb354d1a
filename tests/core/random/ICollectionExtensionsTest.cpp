/*
 * Pins how a roll from 0 to 1 is mapped to an index by weight, with -1 when nothing can be
 * selected.
 */
#include "core/random/ICollectionExtensions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ICollectionExtensionsTest, WeightedSelection) {
    const std::vector<float> weights{0, 1, 3};
    const auto byIndex = [&](size_t i) { return weights[i]; };
    using game::ICollectionExtensions::RandomWeightedSelect;
    // The weights total 4. A roll of 0.2 gives 0.8, inside index 1's share (0 to 1); 0.5 gives 2,
    // inside index 2's (1 to 4); 1.0 lands on the total, past the last share.
    EXPECT_EQ(RandomWeightedSelect(weights, 0.2f, byIndex), 1);
    EXPECT_EQ(RandomWeightedSelect(weights, 0.5f, byIndex), 2);
    EXPECT_EQ(RandomWeightedSelect(weights, 1.0f, byIndex), -1);

    struct Prize {
        const char* name;
        float weight;
    };
    const std::vector<Prize> prizes{{"coins", 0}, {"gems", 1}, {"box", 3}};
    // Here the weight function receives the element instead of an index.
    EXPECT_EQ(RandomWeightedSelect(prizes, 0.5f, [](const Prize& prize) { return prize.weight; }), 2);
    EXPECT_EQ(RandomWeightedSelect(std::vector<float>{0, 0}, 0.5f, [](size_t) { return 0.0f; }), -1);
}

}  // namespace

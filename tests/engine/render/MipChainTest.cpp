#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MipChain.h"

using namespace engine;

namespace {

struct Level {
    int number, width, height;
    std::vector<uint8_t> texels;
    bool operator==(const Level&) const = default;
};

std::vector<Level> Levels(const std::vector<uint8_t>& texels, int width, int height, int channels) {
    std::vector<Level> levels;
    MipChain::ForEachLevel(texels, width, height, channels,
                           [&](int number, int w, int h, std::span<const uint8_t> bytes) {
                               levels.push_back({number, w, h, std::vector<uint8_t>(bytes.begin(), bytes.end())});
                           });
    return levels;
}

// Each level averages the boxes of the one above, alpha like any channel, down to one texel; the short side stays
// one texel once it got there.
TEST(MipChain, HalvesEachLevelByAveragingDownToOneTexel) {
    const std::vector<uint8_t> row{0, 0, 0, 0, 200, 100, 0, 255, 40, 40, 40, 40, 60, 60, 60, 60};
    EXPECT_EQ(Levels(row, 4, 1, 4),
              (std::vector<Level>{{1, 2, 1, {100, 50, 0, 128, 50, 50, 50, 50}}, {2, 1, 1, {75, 50, 25, 89}}}));
    const std::vector<uint8_t> coverage{0, 255, 255, 255};
    EXPECT_EQ(Levels(coverage, 2, 2, 1), (std::vector<Level>{{1, 1, 1, {191}}}));
    EXPECT_TRUE(Levels({7}, 1, 1, 1).empty()) << "one texel has no smaller level";
    EXPECT_TRUE(Levels({1, 2, 3}, 2, 2, 1).empty()) << "too few texels make nothing";
}

}  // namespace

/*
 * Checks a rectangle given as x, y, width and height, whose low edges are inside and high edges
 * outside, so neighbours that share an edge do not overlap.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, ContainsIncludesTheLowEdgesOnly) {
    Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({2, 5}));
    // Negative sizes extend backwards, so this covers the same 0 to 10 by 0 to 5.
    Rect mirrored{10, 5, -10, -5};
    EXPECT_TRUE(mirrored.Contains({5, 2}));
    EXPECT_EQ(r.Center(), Vector2(5, 2.5f));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
}

TEST(Rect, NormalisedCoordinatesClamp) {
    Rect r{10, 20, 100, 50};
    // x is 10 + 0.5 x 100 = 60; y clamps 2 to 1 and gives 20 + 50 = 70.
    EXPECT_EQ(r.NormalizedToPoint({0.5f, 2}), Vector2(60, 70));
    EXPECT_EQ(r.PointToNormalized({35, 0}), Vector2(0.25f, 0));
    // A rectangle without size gives 0 instead of dividing by it.
    EXPECT_EQ((Rect{0, 0, 0, 0}).PointToNormalized({3, 3}), Vector2(0, 0));
}

}  // namespace
}  // namespace engine

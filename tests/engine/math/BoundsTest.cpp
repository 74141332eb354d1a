/*
 * Checks an axis-aligned box built from a centre and a full size, so its extents are half of that
 * size. Growing, containment, closest points and ray hits are each compared with hand-worked
 * boxes, and points on a face count as inside.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Bounds, CentreExtentsAndCorners) {
    Bounds box({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(box.Extents(), Vector3(1, 2, 3));
    EXPECT_EQ(box.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), box);
}

TEST(Bounds, EncapsulateAndExpandGrow) {
    Bounds box({0, 0, 0}, {0, 0, 0});
    box.Encapsulate(Vector3(1, -2, 3));
    EXPECT_EQ(box.Min(), Vector3(0, -2, 0));
    EXPECT_EQ(box.Max(), Vector3(1, 0, 3));
    // This box spans x 4 to 6 and y -1 to 1, so the maximum moves in x and y while z keeps its 3.
    box.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(box.Max(), Vector3(6, 1, 3));
    Bounds grown({0, 0, 0}, {2, 2, 2});
    // The amount is added to the whole size, 2 + 2 = 4, so each face moves out by 1.
    grown.Expand(2);
    EXPECT_EQ(grown.Size(), Vector3(4, 4, 4));
}

TEST(Bounds, ContainsAndIntersectsCountTheFaces) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(box.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
}

TEST(Bounds, ClosestPointDistanceAndRays) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(box.ClosestPoint({5, 0.5f, -9}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(box.ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 0, 0}), 9);
    // A miss becomes -1 and fails the check. The hit is the distance to the near face, from -5 to
    // -1; a ray starting inside reports 0.
    EXPECT_FLOAT_EQ(box.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0})).value_or(-1), 4);
    EXPECT_FLOAT_EQ(box.IntersectRay(Ray({0, 0, 0}, {0, 1, 0})).value_or(-1), 0);
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0})));
}

}  // namespace
}  // namespace engine

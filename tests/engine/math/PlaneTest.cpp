/*
 * Checks planes made from a normal and a point, a normal and a distance, or three points, then
 * asks them for sides, distances and ray hits.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Plane, SidesDistancesAndClosestPoints) {
    Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal normalised
    EXPECT_EQ(ground.normal, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 0}), 3);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));  // on the plane is not the positive side
    // Both points lie below y = 1, at signed distances -6 and -1.
    EXPECT_TRUE(ground.SameSide({0, -5, 0}, {3, 0, 3}));
    EXPECT_EQ(ground.ClosestPointOnPlane({3, 7, 3}), Vector3(3, 1, 3));
    EXPECT_FALSE(ground.Flipped().GetSide({0, 2, 0}));
}

TEST(Plane, ThroughThreePointsFollowsTheirOrder) {
    // The normal follows (b - a) x (c - a), here z cross x = +y; swapping the last two points
    // flips it.
    Plane plane(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    EXPECT_EQ(plane.normal, Vector3(0, 1, 0));
    Plane reversed(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1));
    EXPECT_EQ(reversed.normal, Vector3(0, -1, 0));
}

TEST(Plane, RaycastHitsFromEitherSideAndMissesParallel) {
    Plane ground(Vector3(0, 1, 0), 0.0f);
    EXPECT_FLOAT_EQ(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0})).value_or(-1), 5);
    EXPECT_FLOAT_EQ(ground.Raycast(Ray({0, -2, 0}, {0, 1, 0})).value_or(-1), 2);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0})));
    // The line would meet the plane only behind the origin, which counts as a miss.
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0})));
    // A zero normal gives no surface to hit, so the ray must return empty.
    Plane degenerate(Vector3(0), 1.0f);
    EXPECT_FALSE(degenerate.Raycast(Ray({0, 0, 0}, {0, 1, 0})));
}

}  // namespace
}  // namespace engine

/*
 * Checks the geometry helpers on inputs whose answers can be worked out by hand: rotations taken
 * from matrices, boxes around turned, moved and scaled boxes, planes against boxes, signed angles
 * and mirrored quaternions.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/geometry/Bounds_Rotate.h"
#include "core/geometry/Matrix44_GetRotation.h"
#include "core/geometry/Plane_IntersectsBounds.h"
#include "core/geometry/QuaternionExtenstions.h"
#include "core/geometry/Vector3Utilities.h"
#include "engine/math/Quaternions.h"

namespace {

using engine::Vector3;

// Compares signs too, although q and -q describe the same rotation, so callers also pin which of
// the two is returned.
void ExpectNear(const engine::Quaternion& q, float x, float y, float z, float w) {
    EXPECT_NEAR(q.x, x, 1e-6f);
    EXPECT_NEAR(q.y, y, 1e-6f);
    EXPECT_NEAR(q.z, z, 1e-6f);
    EXPECT_NEAR(q.w, w, 1e-6f);
}

TEST(GeometryTest, RotationOfAMatrixByEachCase) {
    using game::Matrix44_GetRotation::GetRotation;
    ExpectNear(GetRotation(engine::Matrix4(1)), 0, 0, 0, 1);
    // A half turn has w = 0, so the other components can't be found by dividing by w. Each axis
    // makes a different diagonal element the largest.
    const auto halfTurn = [](Vector3 axis) { return glm::rotate(engine::Matrix4(1), glm::pi<float>(), axis); };
    ExpectNear(GetRotation(halfTurn({1, 0, 0})), 1, 0, 0, 0);
    ExpectNear(GetRotation(halfTurn({0, 1, 0})), 0, 1, 0, 0);
    ExpectNear(GetRotation(halfTurn({0, 0, 1})), 0, 0, 1, 0);

    const engine::Quaternion turn = engine::Quaternions::Euler(10, 20, 30);
    const engine::Quaternion back = GetRotation(glm::mat4_cast(turn));
    EXPECT_LT(game::Matrix44_GetRotation::MaxDiff(turn, back), game::Matrix44_GetRotation::ErrorThreshold);
}

TEST(GeometryTest, BoxesAroundMovedBoxes) {
    const engine::Bounds cube({0, 0, 0}, {1, 1, 1});
    const engine::Bounds turned = game::Bounds_Rotate::Rotate(cube, engine::Quaternions::Euler(0, 45, 0), Vector3(0));
    // A unit square turned by 45 degrees spans its diagonal, the square root of 2. Height is
    // unchanged because the turn is about y.
    EXPECT_NEAR(turned.Size().x, 1.4142135f, 1e-5f);
    EXPECT_NEAR(turned.Size().y, 1, 1e-5f);
    EXPECT_NEAR(turned.Size().z, 1.4142135f, 1e-5f);

    const engine::Bounds moved = game::Bounds_Rotate::Tranform(cube, glm::translate(engine::Matrix4(1), {5, 0, 0}));
    EXPECT_EQ(moved.Center(), Vector3(5, 0, 0));

    const engine::Bounds box({1, 2, 3}, {2, 2, 2});
    const engine::Bounds doubled = game::Bounds_ToPoints::Scale(box, Vector3(2), box.Center());
    EXPECT_EQ(doubled.Size(), Vector3(4));
    EXPECT_EQ(doubled.Center(), box.Center());
    // The box runs from (0, 1, 2) to (2, 3, 4). Point 1 is the low corner with x raised, which
    // pins the order of the points.
    EXPECT_EQ(game::Bounds_ToPoints::ToPoints(box)[1], Vector3(2, 1, 2));
}

TEST(GeometryTest, PlanesAgainstBoxes) {
    const engine::Plane ground(Vector3(0, 1, 0), 0.0f);
    // This box spans y from 1 to 2 and misses the ground at 0; the next spans -1 to 1 and crosses
    // it.
    EXPECT_FALSE(game::Plane_IntersectsBounds::IntersectsBounds(ground, engine::Bounds({0, 1.5f, 0}, {1, 1, 1})));
    EXPECT_TRUE(game::Plane_IntersectsBounds::IntersectsBounds(ground, engine::Bounds({0, 0, 0}, {2, 2, 2})));
    // With no points there is nothing to disagree, so the answer is true.
    EXPECT_TRUE(game::Plane_SameSideArray::SameSide(ground, {}));
}

TEST(GeometryTest, SignedAnglesAndMirrors) {
    using game::Vector3Utilities::SignedAngle;
    // The cross product of x and z points down, against the given up axis, hence the minus sign.
    // Swapping the two vectors flips it.
    EXPECT_NEAR(SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-4f);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}), 180, 1e-4f) << "a zero cross product is positive";

    const engine::Quaternion q = engine::Quaternions::Euler(10, 20, 30);
    namespace Q = game::QuaternionExtenstions;
    // Mirroring twice must give back exactly the same quaternion, with no rounding allowed.
    EXPECT_EQ(Q::MirrorXYPlane(Q::MirrorXYPlane(q)), q);
    EXPECT_EQ(Q::MirrorYZPlane(Q::MirrorYZPlane(q)), q);
    EXPECT_EQ(Q::MirrorXZPlane(Q::MirrorXZPlane(q)), q);
}

}  // namespace

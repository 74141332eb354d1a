/*
 * Checks the vector helpers on hand-worked cases and on input without a direction, such as zero
 * vectors or identical points, where a plain division would give NaN. The tests cover lengths and
 * angles first, then projection and stepping, and end with the curved blends Slerp and CatmullRom.
 * Factors given to Lerp and Slerp are clamped to 0 to 1.
 */
#include "engine/math/Vectors.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vectors, NormalizingAZeroOrTinyVectorGivesZero) {
    EXPECT_EQ(Vectors::Normalized(Vector3(0)), Vector3(0));
    // Not zero, but too short to trust its direction, so it is treated as zero.
    EXPECT_EQ(Vectors::Normalized(Vector3(1e-6f, 0, 0)), Vector3(0));
    EXPECT_EQ(Vectors::Normalized(Vector2(0)), Vector2(0));
    ExpectVectorNear(Vectors::Normalized(Vector3(3, 0, 4)), {0.6f, 0, 0.8f});
}

TEST(Vectors, AnglesAreInDegreesAndSignedByTheAxis) {
    EXPECT_FLOAT_EQ(Vectors::Angle(Vectors::kRight, Vectors::kForward), 90);
    EXPECT_FLOAT_EQ(Vectors::Angle(Vectors::kRight, Vectors::kLeft), 180);
    EXPECT_EQ(Vectors::Angle(Vector3(0), Vectors::kForward), 0);
    // Left-handed, y up: turning from +x to +z is anticlockwise seen from above, so negative about +y.
    EXPECT_FLOAT_EQ(Vectors::SignedAngle(Vectors::kRight, Vectors::kForward, Vectors::kUp), -90);
    EXPECT_FLOAT_EQ(Vectors::SignedAngle(Vectors::kForward, Vectors::kRight, Vectors::kUp), 90);
    // In two dimensions the turn from +x to +y is positive.
    EXPECT_FLOAT_EQ(Vectors::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90);
}

TEST(Vectors, ProjectionsAndReflection) {
    // The length of the second vector cancels out: 15 / 25 x 5 = 3.
    ExpectVectorNear(Vectors::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0});
    EXPECT_EQ(Vectors::Project({2, 3, 4}, Vector3(0)), Vector3(0));
    ExpectVectorNear(Vectors::ProjectOnPlane({2, 3, 4}, Vectors::kUp), {2, 0, 4});
    ExpectVectorNear(Vectors::Reflect({1, -1, 0}, Vectors::kUp), {1, 1, 0});
    ExpectVectorNear(Vectors::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2});
    ExpectVectorNear(Vectors::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4});
    // The distance is zero here, so there is no direction to step along.
    EXPECT_EQ(Vectors::MoveTowards({1, 1, 1}, {1, 1, 1}, 4), Vector3(1));
    ExpectVectorNear(Vectors::Lerp({0, 0, 0}, {10, 0, 0}, 5), {10, 0, 0});
}

TEST(Vectors, PositionsAreEqualBelowTheSquaredDistanceThreshold) {
    // The limit lies between distances of 9e-6 and 1.1e-5, or 8.1e-11 and 1.21e-10 squared.
    EXPECT_TRUE(Vectors::ApproximatelyEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 9e-6f)));
    EXPECT_FALSE(Vectors::ApproximatelyEqual(Vector3(0), Vector3(0, 0, 1.1e-5f)));
    EXPECT_TRUE(Vectors::ApproximatelyEqual(Vector2(0), Vector2(9e-6f, 0)));
}

TEST(Vectors, SmoothDampReachesTheTarget) {
    Vector3 position(0);
    Vector3 velocity(0);
    for (int frame = 0; frame < 600; ++frame)
        position = Vectors::SmoothDamp(position, {3, 0, 4}, velocity, 0.2f, 1.0f / 60);
    ExpectVectorNear(position, {3, 0, 4}, 1e-3f);
    EXPECT_TRUE(Vectors::IsFinite(velocity));
}

}  // namespace
}  // namespace engine

TEST(Vectors, SlerpTurnsAboutTheOriginAndBlendsTheLength) {
    using engine::Vectors::Slerp;
    // The lengths 2 and 4 blend to 3 while the direction turns halfway, so x and z are equal,
    // about 2.12 each.
    const glm::vec3 halfway = Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
    EXPECT_NEAR(glm::length(halfway), 3, 1e-5f);
    EXPECT_NEAR(halfway.x, halfway.z, 1e-5f);
    EXPECT_EQ(Slerp({1, 0, 0}, {0, 1, 0}, 2), glm::vec3(0, 1, 0));
    // Parallel, zero and opposite pairs stay finite.
    EXPECT_NEAR(Slerp({1, 0, 0}, {3, 0, 0}, 0.5f).x, 2, 1e-5f);
    // A zero vector has no direction to turn from, so this is the straight blend.
    EXPECT_EQ(Slerp({0, 0, 0}, {0, 2, 0}, 0.5f), glm::vec3(0, 1, 0));
    // Opposite vectors do not fix a plane to turn in, so only finiteness is required.
    EXPECT_TRUE(engine::Vectors::IsFinite(Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f)));
}

TEST(Vectors, CatmullRomRunsFromTheFirstInnerPointToTheSecond) {
    using engine::Vectors::CatmullRom;
    // The outer points t0 and t1 only bend the path, which starts at p0 and ends at p1.
    const glm::vec3 t0(-1, 0, 0), p0(0, 0, 0), p1(1, 2, 0), t1(3, 2, 1);
    EXPECT_EQ(CatmullRom(t0, p0, p1, t1, 0), p0);
    EXPECT_EQ(CatmullRom(t0, p0, p1, t1, 1), p1);
    // Evenly spaced points on a line give the straight blend.
    EXPECT_EQ(CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.25f), glm::vec3(1.25f, 0, 0));
    // Halfway: (-t0 + 9 p0 + 9 p1 - t1) / 16.
    const glm::vec3 halfway = CatmullRom(t0, p0, p1, t1, 0.5f);
    // Here x is 7 / 16. The zero terms of p0 are left out of these sums.
    EXPECT_FLOAT_EQ(halfway.x, (1 + 9 * 1 - 3) / 16.0f);
    EXPECT_FLOAT_EQ(halfway.y, (9 * 2 - 2) / 16.0f);
    EXPECT_FLOAT_EQ(halfway.z, -1 / 16.0f);
}

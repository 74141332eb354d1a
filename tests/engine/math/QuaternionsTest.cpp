/*
 * Checks rotations by what they do to the axis vectors, which fixes the handedness, the Euler
 * order and the product order together. Angles go in and out in degrees. A quaternion and its
 * negative are the same rotation, so some comparisons must allow for either sign. Degenerate
 * input, such as a zero direction or axis, has to give the identity, not NaN.
 */
#include "engine/math/Quaternions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Vectors.h"

namespace engine {
namespace {

// The tolerance absorbs the small residue that float sines and cosines leave at right angles.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(Quaternions, EulerTurnsTheAxesTheLeftHandedWay) {
    struct Case {
        Vector3 angles;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vectors::kForward, Vectors::kRight},  // yaw right
        {{90, 0, 0}, Vectors::kForward, Vectors::kDown},   // pitch down
        {{0, 0, 90}, Vectors::kRight, Vectors::kUp},       // roll
        // z, then x, then y: each of these would land elsewhere in another order.
        {{90, 90, 0}, Vectors::kForward, Vectors::kDown},
        {{0, 90, 90}, Vectors::kUp, Vectors::kForward},
        {{90, 0, 90}, Vectors::kRight, Vectors::kForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        ExpectNear(Quaternions::Euler(c.angles) * c.input, c.expected);
    }
}

TEST(Quaternions, ProductAppliesTheRightHandSideFirst) {
    Quaternion yaw = Quaternions::Euler(0, 90, 0);
    Quaternion pitch = Quaternions::Euler(90, 0, 0);
    // Pitch acts first and gives down, which yaw cannot change. Reversed, yaw gives right, which
    // pitch cannot change.
    ExpectNear((yaw * pitch) * Vectors::kForward, Vectors::kDown);
    ExpectNear((pitch * yaw) * Vectors::kForward, Vectors::kRight);
}

TEST(Quaternions, EulerReadsBackInZeroTo360) {
    struct Case {
        Vector3 angles;
        Vector3 readBack;
    };
    // Negative angles come back with 360 added. A pitch of 100 goes past straight down, so it
    // reads back as 80 with yaw and roll both turned by 180, which is the same rotation.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},       {{-30, -45, -60}, {330, 315, 300}}, {{0, 360, 0}, {0, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},         {{10, 720.5f, 0}, {10, 0.5f, 0}},   {{0, 0, 0}, {0, 0, 0}},
        {{89.9f, 20, 35}, {89.9f, 20, 35}}, {{100, 0, 0}, {80, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        Vector3 angles = Quaternions::ToEuler(Quaternions::Euler(c.angles));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0);
            EXPECT_LT(angles[axis], 360);
            // Compare as angles, so that 359.99 and 0 agree.
            EXPECT_NEAR(std::remainder(angles[axis] - c.readBack[axis], 360.0f), 0, 2e-2f);
        }
    }
}

TEST(Quaternions, EulerStraightUpOrDownReadsZRollAsZero) {
    // At these pitches yaw and roll turn about the same vertical line, so only their combination
    // can be recovered. Roll reads 0 and yaw takes it all: 40 - 25 = 15 at pitch 90, and 40 + 25 =
    // 65 at -90.
    for (float pitch : {90.0f, -90.0f}) {
        Quaternion q = Quaternions::Euler(pitch, 40, 25);
        Vector3 angles = Quaternions::ToEuler(q);
        EXPECT_EQ(angles.z, 0);
        // Rebuilding from the angles may land on the negated quaternion, so both signs are
        // accepted.
        EXPECT_TRUE(Quaternions::ApproximatelyEqual(Quaternions::Euler(angles), q) ||
                    Quaternions::ApproximatelyEqual(Quaternions::Euler(angles), -q));
    }
}

TEST(Quaternions, LookAndFromToAreHarmlessOnDegenerateInput) {
    ExpectNear(Quaternions::LookRotation(Vectors::kRight) * Vectors::kForward, Vectors::kRight);
    ExpectNear(Quaternions::LookRotation(Vectors::kRight) * Vectors::kUp, Vectors::kUp);
    EXPECT_EQ(Quaternions::LookRotation(Vector3(0)), Quaternions::kIdentity);
    Quaternion upward = Quaternions::LookRotation(Vectors::kUp);  // parallel to the up hint
    EXPECT_TRUE(IsFinite(upward));
    ExpectNear(upward * Vectors::kForward, Vectors::kUp);

    ExpectNear(Quaternions::FromToRotation(Vectors::kForward, Vectors::kRight) * Vectors::kForward, Vectors::kRight);
    // For opposite directions the cross product is zero and names no axis. Any half turn will do,
    // so only the result is checked.
    Quaternion reverse = Quaternions::FromToRotation(Vectors::kForward, Vectors::kBack);
    EXPECT_TRUE(IsFinite(reverse));
    ExpectNear(reverse * Vectors::kForward, Vectors::kBack);
    EXPECT_EQ(Quaternions::FromToRotation(Vector3(0), Vectors::kUp), Quaternions::kIdentity);
    EXPECT_EQ(Quaternions::AngleAxis(90, Vector3(0)), Quaternions::kIdentity);
    EXPECT_EQ(Quaternions::Normalized(Quaternion(0, 0, 0, 0)), Quaternions::kIdentity);
}

TEST(Quaternions, AnglesInterpolationAndTurning) {
    Quaternion yaw = Quaternions::AngleAxis(90, Vectors::kUp);
    EXPECT_TRUE(Quaternions::ApproximatelyEqual(yaw, Quaternions::Euler(0, 90, 0)));
    EXPECT_NEAR(Quaternions::Angle(Quaternions::kIdentity, yaw), 90, 1e-3f);
    EXPECT_EQ(Quaternions::Angle(yaw, -yaw), 0);  // the same rotation
    EXPECT_NEAR(Quaternions::Angle(Quaternions::kIdentity, Quaternions::Slerp(Quaternions::kIdentity, yaw, 0.5f)), 45,
                1e-2f);
    // The blend factor is clamped to 0 to 1, so 3 gives the end and -1 below gives the start.
    EXPECT_TRUE(Quaternions::ApproximatelyEqual(Quaternions::Slerp(Quaternions::kIdentity, yaw, 3), yaw));
    EXPECT_TRUE(
        Quaternions::ApproximatelyEqual(Quaternions::Lerp(Quaternions::kIdentity, yaw, -1), Quaternions::kIdentity));
    Quaternion turned = Quaternions::RotateTowards(Quaternions::kIdentity, yaw, 30);
    EXPECT_NEAR(Quaternions::Angle(Quaternions::kIdentity, turned), 30, 1e-2f);
    // A step larger than the 90 degrees left returns the target exactly, without passing it.
    EXPECT_EQ(Quaternions::RotateTowards(Quaternions::kIdentity, yaw, 500), yaw);
}

TEST(Quaternions, RotationsAreEqualAboveTheDotThreshold) {
    Quaternion base = Quaternions::Euler(10, 20, 30);
    // The dot product is the cosine of half the angle: 0.1 degrees falls short of 1 by about
    // 3.8e-7 and 0.2 degrees by about 1.5e-6. The threshold has to lie between them.
    EXPECT_TRUE(Quaternions::ApproximatelyEqual(base, base * Quaternions::AngleAxis(0.1f, Vectors::kUp)));
    EXPECT_FALSE(Quaternions::ApproximatelyEqual(base, base * Quaternions::AngleAxis(0.2f, Vectors::kUp)));
    Quaternion q = Quaternions::FromXyzw(0.1f, 0.2f, 0.3f, 0.9f);
    // Checking both ends catches a mix-up with a w-first order.
    EXPECT_EQ(q.x, 0.1f);
    EXPECT_EQ(q.w, 0.9f);
}

}  // namespace
}  // namespace engine

/*
 * Checks the test that decides whether a spline, or a bare list of positions with optional
 * rotations, is a straight line within an angle in degrees. The cases go from pure direction
 * changes to rotations and then to connections with neighbouring splines, which can bend the curve
 * at either end.
 */
#include "spline/kit/KitSpline_IsStraightLine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternions.h"
#include "spline/SplineTestSupport.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::KitSpline_IsStraightLine::AngleBetween;
using game::KitSpline_IsStraightLine::IsStraightLine;
using test::MakeSpline;

namespace {

constexpr float kTolerance = 0.01f;

class StraightLines : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(StraightLines, DirectionChangesAreMeasuredExactlyNearZero) {
    EXPECT_EQ(AngleBetween(Vector3(0, 0, 3), Vector3(0, 0, 7)), 0);
    // A zero vector has no direction, and the angle to it is 0 rather than the result of a
    // division by zero.
    EXPECT_EQ(AngleBetween(Vector3(0), Vector3(0, 0, 7)), 0);
    EXPECT_NEAR(AngleBetween(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90, 1e-4f);

    engine::KitSpline& spline = MakeSpline({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_TRUE(IsStraightLine(spline, kTolerance));
    // The middle point moved sideways so that the direction turns by 0.02 degree.
    const float sideways = 5 * std::tan(0.01f * glm::pi<float>() / 180);
    // Each leg of length 5 leans by 0.01 degree, one outwards and one back, so the turn is twice
    // the tolerance although the offset is only about 0.0009. An arc cosine of a float dot product
    // is too coarse here, as its first step away from 0 is already about 0.02 degree.
    spline.GetControlPoint(1)->GetTransform().SetPosition({sideways, 0, 5});
    EXPECT_FALSE(IsStraightLine(spline, kTolerance));
    EXPECT_FALSE(IsStraightLine(MakeSpline({{0, 0, 0}}), kTolerance));

    EXPECT_TRUE(IsStraightLine({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, nullptr, kTolerance));
    // The last leg moves 1 sideways over 5 forward, a turn of about 11 degrees.
    EXPECT_FALSE(IsStraightLine({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {1, 0, 15}}, nullptr, kTolerance));
    EXPECT_FALSE(IsStraightLine({{0, 0, 0}}, nullptr, kTolerance));
}

TEST_F(StraightLines, RotationsWithinTheEnginesSameRotationBandCountAsEqual) {
    // Rotations closer than the engine's same-rotation test (about 0.16 degree) read as 0 apart.
    const std::vector<engine::Quaternion> nearlySame{
        engine::Quaternions::kIdentity, engine::Quaternions::Euler(0, 0.02f, 0), engine::Quaternions::kIdentity};
    // One degree lies beyond the same-rotation band, while the 0.02 degree above lies inside it
    // and counts as equal even though it exceeds the tolerance.
    const std::vector<engine::Quaternion> turned{engine::Quaternions::kIdentity, engine::Quaternions::Euler(0, 1, 0),
                                                 engine::Quaternions::Euler(0, 1, 0)};
    const std::vector<Vector3> line{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    EXPECT_TRUE(IsStraightLine(line, &nearlySame, kTolerance));
    EXPECT_FALSE(IsStraightLine(line, &turned, kTolerance));
    // Two positions are a line whatever their rotations.
    EXPECT_TRUE(IsStraightLine({line[0], line[1]}, &turned, kTolerance));

    engine::KitSpline& spline = MakeSpline(line);
    // The positions still form a line, so only the rotation of the last point can make the answer
    // false.
    spline.GetControlPoint(2)->GetTransform().SetLocalRotation(engine::Quaternions::Euler(1, 0, 0));
    EXPECT_FALSE(IsStraightLine(spline, kTolerance));
}

TEST_F(StraightLines, AConnectionCountsOnlyWhenItCarriesTheCurveOn) {
    engine::KitSpline& spline = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    engine::KitSpline& bent = MakeSpline({{0, 0, 10}, {5, 0, 20}, {10, 0, 25}});
    // The joined spline leaves at about 27 degrees (5 sideways over 10 forward). A sharp heading
    // does not carry the curve into it, so the bend is ignored; the automatic heading below makes
    // it count.
    test::Join(spline, bent, engine::KitSplineHeading::Sharp);
    EXPECT_TRUE(IsStraightLine(spline, kTolerance));
    test::Join(spline, bent, engine::KitSplineHeading::Auto);
    EXPECT_FALSE(IsStraightLine(spline, kTolerance));

    engine::KitSpline& ahead = MakeSpline({{0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    test::Join(spline, ahead, engine::KitSplineHeading::Auto);
    EXPECT_TRUE(IsStraightLine(spline, kTolerance));
    // Into the start from a spline that arrives at an angle.
    engine::KitSpline& before = MakeSpline({{-5, 0, -10}, {0, 0, 0}});
    // The join ahead is still straight, so the false result comes from the start alone.
    test::Join(before, spline, engine::KitSplineHeading::Auto);
    EXPECT_FALSE(IsStraightLine(spline, kTolerance));
}

}  // namespace

/*
 * Checks when the factory answers with a straight line instead of a curve, and how such a line
 * computes its answers. Straightness is tested for kit splines and for bare point lists, which
 * treat rotations differently. The switch that disables lines is static state of the factory, so
 * the tests depend on the fixture's new world to put it back. The last test builds lines directly
 * and compares them with fractions worked out by hand.
 */
#include "spline/baked/BakedSplineFactory.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "spline/SplineTestSupport.h"
#include "spline/baked/BakedSplineLine.h"
#include "support/TestWorld.h"

using engine::Quaternion;
using engine::Vector3;
using game::BakedSplineFactory;
using game::BakedSplineLine;
using test::ExpectNear;
using test::MakeSpline;

namespace {

class BakedSplineFactories : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(BakedSplineFactories, StraightSourcesBecomeLines) {
    engine::KitSpline& kit = MakeSpline({{0, 0, 0}, {0, 0, 10}}, 5, "Align");
    auto line = BakedSplineFactory::Create(kit, -1);
    EXPECT_TRUE(line->IsStraightLine());
    EXPECT_EQ(line->name(), "Align");
    EXPECT_FLOAT_EQ(line->Length(), 10);

    // A rotation well beyond the tolerance (and its dead band) makes it a curve.
    kit.GetLastControlPoint()->GetTransform().SetLocalRotation(engine::Quaternions::Euler(0, 0, 1));
    EXPECT_FALSE(BakedSplineFactory::Create(kit, -1)->IsStraightLine());

    // A 40 degree yaw on the second point still leaves a line in the point-list form, while in the
    // kit form above a roll of 1 degree was enough to make a curve.
    const std::vector<Quaternion> twisted{engine::Quaternions::kIdentity, engine::Quaternions::Euler(0, 40, 0)};
    EXPECT_TRUE(BakedSplineFactory::Create({{0, 0, 0}, {0, 0, 4}}, &twisted, 3)->IsStraightLine());
    EXPECT_FALSE(BakedSplineFactory::Create({{0, 0, 0}, {0, 0, 4}, {1, 0, 8}}, nullptr, 3)->IsStraightLine());
    auto collinear = BakedSplineFactory::Create({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}}, nullptr, 3);
    ASSERT_TRUE(collinear->IsStraightLine());
    EXPECT_EQ(collinear->GetFirstControlPointPos(), Vector3(0, 0, 0));
    EXPECT_EQ(collinear->GetLastControlPointPos(), Vector3(0, 0, 8));
    EXPECT_TRUE(collinear->name().empty());

    // Lines can be switched off, and the switch goes back with the world.
    *BakedSplineFactory::disableStraightLines = true;
    EXPECT_FALSE(BakedSplineFactory::Create({{0, 0, 0}, {0, 0, 4}}, nullptr, 3)->IsStraightLine());
}

TEST_F(BakedSplineFactories, StraightLinesAreOffInNoNewWorld) {
    // When this runs after the test above, which ends with the switch on, it fails unless the new
    // world has reset it.
    EXPECT_FALSE(*BakedSplineFactory::disableStraightLines);
}

TEST_F(BakedSplineFactories, LinesAnswerInClosedForm) {
    const Quaternion turned = engine::Quaternions::Euler(0, 90, 0);
    // A length of 8 keeps the expected fractions exact in binary, such as 2 / 8 = 0.25, so exact
    // comparison works.
    const BakedSplineLine line("L", {0, 0, 0}, {0, 0, 8}, turned);
    EXPECT_EQ(line.DistanceToTF(-1), 0);
    EXPECT_EQ(line.DistanceToTF(8), 1);
    EXPECT_EQ(line.DistanceToTF(9), 1);
    EXPECT_EQ(line.DistanceToTF(2), 0.25f);
    EXPECT_EQ(line.TFToDistance(0.5f), 4);
    // A line has one segment, so segment 1 already means the end and its fraction of 0.3 is
    // ignored. In segment 0 a fraction of 2 is clamped to 1.
    EXPECT_EQ(line.InterpolateLocal(1, 0.3f), Vector3(0, 0, 8));
    EXPECT_EQ(line.InterpolateLocal(0, 2), Vector3(0, 0, 8));
    EXPECT_EQ(line.Interpolate(0.25f), Vector3(0, 0, 2));
    float localF;
    EXPECT_EQ(line.TFToSegment(1.5f, localF), 0);
    EXPECT_EQ(localF, 1);

    float tf;
    // The point is projected onto the line and then clamped: z = 20 lies past 8 and gives the end,
    // and z = -5 gives the start.
    EXPECT_EQ(line.GetNearestPointOnApproximation({3, 0, 20}, tf), Vector3(0, 0, 8));
    EXPECT_EQ(tf, 1);
    EXPECT_EQ(line.GetNearestPointOnApproximation({3, 0, -5}, tf), Vector3(0, 0, 0));
    EXPECT_EQ(tf, 0);
    EXPECT_EQ(line.GetNearestPointTFCatmulRom({1, 1, 2}), 0.25f);

    // The source's rotation is kept though the line runs along z.
    EXPECT_EQ(line.GetOrientationFast(0.5f), turned);
    EXPECT_EQ(line.GetTangentFast(0.5f), Vector3(0, 0, 1));
    // A yaw turns about the y axis, so it leaves the up axis where it was.
    ExpectNear(line.GetOrientationUpFast(0), {0, 1, 0});

    const engine::Bounds bounds = line.GetBounds(engine::Matrix4(1));
    EXPECT_EQ(bounds.Center(), Vector3(0, 0, 4));
    EXPECT_EQ(bounds.Size(), Vector3(0, 0, 8));

    // No length: every conversion stays at the start, with no division by zero.
    const BakedSplineLine point("P", {1, 1, 1}, {1, 1, 1}, turned);
    EXPECT_EQ(point.DistanceToTF(0), 0);
    EXPECT_EQ(point.GetNearestPointOnApproximation({5, 5, 5}, tf), Vector3(1, 1, 1));
    EXPECT_EQ(tf, 0);
    EXPECT_EQ(point.GetTangentFast(0), Vector3(0));
}

}  // namespace

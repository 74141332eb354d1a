/*
 * Checks the curve that is sampled once into tables of positions, tangents, ups, rotations and
 * distances, and then read by tf or by distance. Curves baked from kit splines are compared
 * exactly with the kit's own tables, and curves built from point lists are checked against
 * hand-computed values. A curve of s segments with granularity g has s * g intervals and one more
 * sample than that, and many expected numbers follow from this. The remaining tests cover
 * clamping, nearest-point search, bounds, degenerate input and gizmo drawing.
 */
#include "spline/baked/BakedSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Gizmos.h"
#include "spline/SplineTestSupport.h"
#include "support/TestWorld.h"

using engine::KitSpline;
using engine::Vector3;
using game::BakedSpline;
using test::ExpectNear;
using test::MakeSpline;

namespace {

class BakedSplines : public ::testing::Test {
protected:
    test::TestWorld world{{.withSystems = true}};
};

/// The kit's whole sample table, segment by segment, without the repeated joins.
std::vector<Vector3> KitSamples(const KitSpline& spline, std::span<Vector3> (engine::KitSplineControlPoint::*table)()) {
    // The member pointer selects which table is read, so one loop serves positions, tangents and
    // ups.
    std::vector<Vector3> all;
    for (size_t s = 0; s < spline.GetSegmentCount(); ++s) {
        const std::span<Vector3> samples = (spline.GetSegment(s)->*table)();
        // A segment's first sample repeats the last one of the segment before, so it is dropped
        // from segment 1 on. Three segments of granularity 5 give 6 + 5 + 5 = 16 samples, the same
        // as 3 * 5 + 1 in the baked table.
        all.insert(all.end(), samples.begin() + (s == 0 ? 0 : 1), samples.end());
    }
    return all;
}

// Compares with exact equality, so baking has to do the same float operations in the same order as
// the kit. An algebraically equal rewrite of the sampling could already fail here.
void ExpectSameAsKit(const BakedSpline& baked, const KitSpline& kit) {
    EXPECT_EQ(baked.GetApproximation(), KitSamples(kit, &engine::KitSplineControlPoint::GetApproximation));
    EXPECT_EQ(baked.GetApproximationT(), KitSamples(kit, &engine::KitSplineControlPoint::GetApproximationT));
    EXPECT_EQ(baked.GetApproximationUp(), KitSamples(kit, &engine::KitSplineControlPoint::GetApproximationUp));
    EXPECT_EQ(baked.Length(), kit.GetLength());
    for (float tf : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) {
        EXPECT_EQ(baked.TFToDistance(tf), kit.TFToDistance(tf)) << tf;
        EXPECT_EQ(baked.Interpolate(tf), kit.Interpolate(tf)) << tf;
    }
}

TEST_F(BakedSplines, BakedFromAKitSplineAgreesWithItToTheBit) {
    KitSpline& kit = MakeSpline({{0, 0, 0}, {0, 1, 10}, {8, 0, 20}, {9, 3, 31}}, 5, "Lane0");
    kit.SetOrientation(engine::KitSplineOrientation::ControlPoints);
    // Turning one inner control point makes the ups vary along the spline, so the comparison of
    // the up tables covers more than a constant.
    kit.GetControlPoint(2)->GetTransform().SetRotation(engine::Quaternions::Euler(0, 30, 10));
    kit.SetShowTangents(true);
    const BakedSpline baked(kit, -1);
    EXPECT_EQ(baked.name(), "Lane0");
    EXPECT_TRUE(baked.ShowTangents());
    EXPECT_EQ(baked.Granularity(), 5);
    EXPECT_EQ(baked.Count(), 3);
    EXPECT_EQ(baked.ControlPointCount(), 4);
    EXPECT_EQ(baked.Orientation(), engine::KitSplineOrientation::ControlPoints);
    EXPECT_FALSE(baked.IsStraightLine());
    ExpectSameAsKit(baked, kit);
    EXPECT_EQ(baked.GetControlPointRot(2), kit.GetControlPoint(2)->GetTransform().GetRotation());

    // Across a carrying connection both shape the end the same way, through two ghost points.
    KitSpline& next = MakeSpline({{9, 3, 31}, {9, 3, 40}, {0, 3, 50}}, 5);
    test::Join(kit, next, engine::KitSplineHeading::Auto);
    const BakedSpline joined(kit, -1);
    ExpectSameAsKit(joined, kit);
    // Shows that the connection really changed the end tangent; without this, the match with the
    // kit could also hold if both ignored the join.
    EXPECT_NE(joined.GetApproximationT().back(), baked.GetApproximationT().back());
    // A sharp join carries nothing on.
    test::Join(kit, next, engine::KitSplineHeading::Sharp);
    EXPECT_EQ(BakedSpline(kit, -1).GetApproximationT(), baked.GetApproximationT());

    // The matrix form always takes the spline's own granularity, and maps points and rotations.
    const engine::Matrix4 moved = engine::Matrices::TRS({5, 0, 0}, engine::Quaternions::Euler(0, 90, 0), Vector3(1));
    // The 1000 is deliberately far from the spline's granularity of 5, so using it would show up
    // at once in the sample count. The form without a matrix does honour its argument, as the 8 at
    // the end of this test shows.
    const BakedSpline mapped(kit, moved, 1000);
    EXPECT_EQ(mapped.Granularity(), 5);
    EXPECT_EQ(mapped.GetApproximation().size(), baked.GetApproximation().size());
    ExpectNear(mapped.GetControlPointPos(1), engine::Matrices::MultiplyPoint(moved, {0, 1, 10}));
    EXPECT_EQ(BakedSpline(kit, 8).Granularity(), 8);
}

TEST_F(BakedSplines, SamplesControlPointsAndEnds) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 10}, {5, 0, 20}};
    const BakedSpline two({points[0], points[1]}, nullptr, 6);
    EXPECT_EQ(two.Count(), 1);
    // One segment of 6 intervals has 7 samples, as both ends are included.
    EXPECT_EQ(two.GetApproximation().size(), 7u);
    EXPECT_EQ(two.Interpolate(0), points[0]);
    EXPECT_EQ(two.Interpolate(1), points[1]);
    EXPECT_EQ(two.GetControlPointRot(1), engine::Quaternions::kIdentity);

    const BakedSpline curve(points, nullptr, 4);
    // Two segments of granularity 4 make 8 intervals, so tf = k / 8 falls exactly on sample k and
    // the fast read must return it unblended.
    const int n = 8;
    for (int k = 0; k <= 2; ++k) ExpectNear(curve.Interpolate(static_cast<float>(k) / 2), points[k], 1e-5f);
    for (int k = 0; k <= n; ++k) {
        EXPECT_EQ(curve.InterpolateFast(static_cast<float>(k) / n), curve.GetApproximation()[k]) << k;
    }
    // Below the smallest positive tf (or NaN) reads the first sample, 1 and beyond the last.
    for (float tf : {0.0f, -3.0f, std::numeric_limits<float>::denorm_min(), std::nanf("")}) {
        EXPECT_EQ(curve.InterpolateFast(tf), points[0]);
        EXPECT_EQ(curve.TFToDistance(tf), 0);
    }
    for (float tf : {1.0f, 7.0f}) {
        EXPECT_EQ(curve.InterpolateFast(tf), curve.GetApproximation().back());
        EXPECT_EQ(curve.TFToDistance(tf), curve.Length());
        EXPECT_EQ(curve.GetOrientationFast(tf), curve.GetApproximationRot().back());
    }
    float localF;
    // The end belongs to the last segment at fraction 1, not to a segment 2 at fraction 0, which
    // would lie outside the spline.
    EXPECT_EQ(curve.TFToSegment(1, localF), 1);
    EXPECT_EQ(localF, 1);
    // With two segments, 0.75 * 2 = 1.5, which is segment 1 at fraction 0.5.
    EXPECT_EQ(curve.TFToSegment(0.75f, localF), 1);
    EXPECT_FLOAT_EQ(localF, 0.5f);

    // Ups blend straight between the control points' up axes; the rotation looks along the tangent.
    const std::vector<engine::Quaternion> rolled{engine::Quaternions::kIdentity, engine::Quaternions::Euler(0, 0, 90)};
    const BakedSpline rolling({points[0], points[1]}, &rolled, 2);
    // A roll of 90 degrees takes up from (0, 1, 0) to (-1, 0, 0). Their midpoint is (-0.5, 0.5,
    // 0), about 0.71 long, so the ups in this table are not normalised.
    ExpectNear(rolling.GetApproximationUp()[1], {-0.5f, 0.5f, 0});
    ExpectNear(rolling.GetOrientationFast(0.5f) * Vector3(0, 0, 1), {0, 0, 1});
}

TEST_F(BakedSplines, DistanceAndTFConvertBothWays) {
    const BakedSpline curve({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 3, 20}}, nullptr, 6);
    const float length = curve.Length();
    const std::vector<float>& d = curve.GetApproximationDistances();
    EXPECT_EQ(curve.DistanceToTF(0), 0);
    EXPECT_EQ(curve.DistanceToTF(-1), 0);
    EXPECT_EQ(curve.DistanceToTF(length), 1);
    EXPECT_EQ(curve.DistanceToTF(length + 1), 1);
    // Three segments of granularity 6 make 18 intervals, so the distance stored for sample 7
    // converts to tf 7 / 18.
    EXPECT_FLOAT_EQ(curve.DistanceToTF(d[7]), 7.0f / 18);
    for (float x = 0; x <= length; x += length / 41) EXPECT_NEAR(curve.TFToDistance(curve.DistanceToTF(x)), x, 1e-4f);
    // Constant speed along the polyline inside one interval.
    const float a = curve.DistanceToTF(d[3] + 0.1f);
    const float b = curve.DistanceToTF(d[3] + 0.2f);
    const float c = curve.DistanceToTF(d[3] + 0.3f);
    EXPECT_NEAR(b - a, c - b, 1e-6f);
}

TEST_F(BakedSplines, NearestPointSearchesOnlyBesideTheNearestControlPoint) {
    // A hairpin: the far leg passes close to the first control point's segment.
    const BakedSpline curve({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {4, 0, 20}, {4, 0, 0}}, nullptr, 8);
    Vector3 on;
    // Control points 0 and 1 are equally near, both at the square root of 26, about 5.1. The far
    // leg's end at (4, 0, 0) is about 5.8 away, so it does not widen the search.
    const float tf = curve.GetNearestPointTFCatmulRom({1, 0, 5}, on);
    // Nearest control point is 0 or 1, so only segments 0 and 1 (tf below 0.5) are tried, not the far leg.
    EXPECT_LT(tf, 0.5f);
    EXPECT_NEAR(on.x, 0, 0.05f);
    EXPECT_NEAR(on.z, 5, 0.05f);
    float approxTf;
    EXPECT_EQ(curve.GetNearestPointOnApproximation({1, 0, 5}, approxTf), on);
    EXPECT_EQ(approxTf, tf);
    EXPECT_EQ(curve.GetNearestPointTFCatmulRom({1, 0, 5}), tf);
}

TEST_F(BakedSplines, BoundsFollowTheMatrixAndDegenerateSplinesStayFinite) {
    const BakedSpline curve({{0, 0, 0}, {0, 2, 10}, {4, 0, 20}}, nullptr, 8);
    const engine::Bounds bounds = curve.GetBounds(engine::Matrix4(1));
    // The curve starts at z = 0 and ends at z = 20, and its samples include both ends, so these
    // limits are exact.
    EXPECT_EQ(bounds.Min().z, 0);
    EXPECT_EQ(bounds.Max().z, 20);
    const engine::Bounds moved =
        curve.GetBounds(engine::Matrices::TRS({1, 2, 3}, engine::Quaternions::kIdentity, Vector3(1)));
    ExpectNear(moved.Center(), bounds.Center() + Vector3(1, 2, 3));
    ExpectNear(moved.Size(), bounds.Size());

    const BakedSpline same({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, nullptr, 4);
    EXPECT_EQ(same.Length(), 0);
    // Coinciding points leave no direction to normalise. The tangents must be zero and the
    // rotations identity, as a division by the zero length would spread NaN through the tables.
    for (const Vector3& tangent : same.GetApproximationT()) EXPECT_EQ(tangent, Vector3(0));
    for (const engine::Quaternion& rotation : same.GetApproximationRot()) {
        EXPECT_EQ(rotation, engine::Quaternions::kIdentity);
    }
    // The length is 0, so 0.5 already lies beyond the end and is clamped to tf 1.
    EXPECT_EQ(same.DistanceToTF(0.5f), 1);

    // One control point or none: nothing to sample, and every read answers without reaching outside.
    for (const std::vector<Vector3>& few : {std::vector<Vector3>{{3, 0, 0}}, std::vector<Vector3>{}}) {
        const BakedSpline tiny(few, nullptr, 4);
        float localF;
        EXPECT_EQ(tiny.Count(), 0);
        EXPECT_EQ(tiny.Length(), 0);
        EXPECT_EQ(tiny.TFToSegment(0.5f, localF), -1);
        // Interpolate works from the control points, so a single point answers with itself.
        // InterpolateFast reads the sample table, which is empty here, and gives zero even for the
        // point at x = 3.
        EXPECT_EQ(tiny.Interpolate(0.5f), few.empty() ? Vector3(0) : few[0]);
        EXPECT_EQ(tiny.InterpolateFast(1), Vector3(0));
        EXPECT_EQ(tiny.DistanceToTF(3), 1);
        EXPECT_EQ(tiny.GetNearestPointTFCatmulRom({1, 1, 1}), 0);
        tiny.DrawGizmos(true);
    }
}

TEST_F(BakedSplines, StraightLineInitialiserAndGizmos) {
    BakedSpline curve({{0, 0, 0}, {0, 3, 10}, {5, 0, 20}}, nullptr, 4);
    // Initialising again must replace the old two-segment curve completely, including its tables
    // and granularity. The matrix raises the points by 1 in y, so the end (0, 0, 10) becomes (0,
    // 1, 10) and the length stays 10.
    curve.InitialiseStraightLine({0, 0, 0}, engine::Quaternions::kIdentity, {0, 0, 10}, engine::Quaternions::kIdentity,
                                 engine::Matrices::TRS({0, 1, 0}, engine::Quaternions::kIdentity, Vector3(1)),
                                 engine::Quaternions::kIdentity);
    EXPECT_EQ(curve.Count(), 1);
    EXPECT_EQ(curve.Granularity(), 1);
    EXPECT_EQ(curve.GetApproximation().size(), 2u);
    EXPECT_EQ(curve.GetLastControlPointPos(), Vector3(0, 1, 10));
    EXPECT_FLOAT_EQ(curve.Length(), 10);

    curve.ShowControlPoints(true);
    curve.ShowTangents(true);
    // The gizmo list is global and may already hold lines, so the test measures how much it grows.
    const size_t before = engine::Gizmos::GetLines().size();
    curve.DrawGizmos(false, engine::Color::kRed, 4);
    EXPECT_GT(engine::Gizmos::GetLines().size(), before + 4);
}

}  // namespace

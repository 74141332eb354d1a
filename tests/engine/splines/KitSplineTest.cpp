/*
 * Builds small splines out of scene objects in a test world and checks their samples, lengths, tf
 * conversions, refreshing, editing and joints against hand-worked positions or a separate curve
 * formula. Make gives a test its spline, and the spline samples itself when a getter first needs
 * the data, so the order of reads, moves and frame steps is part of what many tests check. Exact
 * comparisons are used where two computations must agree to the last bit, and ExpectNear where
 * rounding is acceptable. The connection tests join two splines and look at the joint from both
 * ends, because only one end holds it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "engine/splines/KitSpline.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class KitSplines : public ::testing::Test {
protected:
    /// A spline under a new root with control points at these world positions.
    KitSpline& Make(const std::vector<glm::vec3>& points, int granularity = 4, const char* name = "Spline") {
        // The returned reference outlives this local Ref, so the tests rely on the object staying
        // alive after Make returns.
        Ref<SceneObject> object = SceneObject::Create(name);
        KitSpline& spline = *object->AddComponent<KitSpline>();
        spline.SetGranularity(granularity);
        for (const glm::vec3& point : points) {
            // The children get no control point component here. The spline has to make control
            // points of plain child objects, taking them in creation order.
            Ref<SceneObject> child = SceneObject::Create("CP", object);
            child->GetTransform().SetPosition(point);
        }
        return spline;
    }

    // gtest builds a new fixture for each test, so splines of one test never share a world with
    // those of another.
    test::TestWorld world;
};

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The uniform Catmull-Rom curve as baked copies compute it; kit and baked lengths are mixed, so they must agree.
glm::vec3 Reference(const glm::vec3& t0, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& t1, float f) {
    glm::vec3 out;
    // The coefficients are doubles and the result is narrowed to float once, at the end. Doing the
    // sums in float could change the last bit and break the EXPECT_EQ comparisons below. At f = 0
    // the result is p0, and at f = 1 the coefficients add up to p1.
    for (int i = 0; i < 3; ++i) {
        const double c1 = -0.5 * t0[i] + 0.5 * p1[i];
        const double c2 = t0[i] - 2.5 * p0[i] + 2.0 * p1[i] - 0.5 * t1[i];
        const double c3 = -0.5 * t0[i] + 1.5 * p0[i] - 1.5 * p1[i] + 0.5 * t1[i];
        out[i] = static_cast<float>(((c3 * f + c2) * f + c1) * f + p0[i]);
    }
    return out;
}

TEST_F(KitSplines, ChildObjectsAreSampledByEqualSharesOfTF) {
    // A granularity of 4 cuts the segment into four steps, which takes five samples because both
    // ends are stored.
    KitSpline& spline = Make({{0, 0, 0}, {0, 0, 10}}, 4);
    EXPECT_EQ(spline.GetControlPointCount(), 2u);
    ASSERT_EQ(spline.GetSegmentCount(), 1u);
    std::span<glm::vec3> samples = spline.GetSegment(0)->GetApproximation();
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_EQ(spline.GetSegment(0)->GetApproximationUp().size(), 5u);
    EXPECT_EQ(spline.GetSegment(0)->GetApproximationT().size(), 5u);
    EXPECT_EQ(samples[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(samples[4], glm::vec3(0, 0, 10));
    EXPECT_FLOAT_EQ(spline.GetLength(), 10);
    ExpectNear(spline.GetTangentFast(0.5f), {0, 0, 1});
    ExpectNear(spline.GetOrientationUpFast(0.5f), {0, 1, 0});
    EXPECT_EQ(spline.GetLastControlPoint()->IsSegment(), false);

    // Four points, three segments: each control point sits at k / 3, each sample at its own tf.
    KitSpline& curve = Make({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 5, 30}}, 5);
    for (size_t k = 0; k < 4; ++k) {
        ExpectNear(curve.Interpolate(static_cast<float>(k) / 3),
                   curve.GetControlPoint(k)->GetTransform().GetPosition());
        EXPECT_FLOAT_EQ(curve.GetControlPoint(k)->GetTF(), static_cast<float>(k) / 3);
    }
    std::span<glm::vec3> middle = curve.GetSegment(1)->GetApproximation();
    // With five steps in each of three segments there are 15 steps in all. Segment 1 therefore
    // covers tf 5/15 to 10/15, and a fast read exactly on a sample must return the stored value
    // unchanged.
    for (size_t j = 0; j < middle.size(); ++j) {
        EXPECT_EQ(curve.InterpolateFast(static_cast<float>(5 + j) / 15), middle[j]);
    }
    // The joint between two segments is stored in both, and the copies must be identical or the
    // curve would have a gap.
    EXPECT_EQ(curve.GetSegment(0)->GetApproximation().back(), curve.GetSegment(1)->GetApproximation().front());

    // One point or none makes no segment: the length is 0 and the segment lookup answers -1, in
    // which case localF is not read.
    EXPECT_EQ(Make({}).GetSegmentCount(), 0u);
    EXPECT_EQ(Make({}).GetLength(), 0);
    float localF;
    EXPECT_EQ(Make({{1, 2, 3}}).TFToSegment(0.5f, localF), -1);
}

TEST_F(KitSplines, SamplesAgreeWithTheBakedRecipeToTheBit) {
    const std::vector<glm::vec3> p{{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 5, 30}};
    KitSpline& spline = Make(p, 5);
    // Segment 1 at fraction 0.4 is sample 7 of 15 (tf 7/15), with p0 and p3 as its outer points.
    EXPECT_EQ(spline.GetSegment(1)->GetApproximation()[2], Reference(p[0], p[1], p[2], p[3], 7.0f / 15 * 3 - 1));
    // The ends double their end points.
    EXPECT_EQ(spline.GetSegment(0)->Interpolate(0.5f), Reference(p[0], p[0], p[1], p[2], 0.5f));
    EXPECT_EQ(spline.GetSegment(2)->Interpolate(0.5f), Reference(p[1], p[2], p[3], p[3], 0.5f));

    // The length is the polyline's, summed sample by sample from the start.
    float length = 0;
    glm::vec3 previous = p[0];
    // Float addition depends on its order, so this sum has to run from the start one sample at a
    // time to equal the stored length exactly.
    for (int k = 1; k <= 15; ++k) {
        const glm::vec3 at = spline.InterpolateFast(static_cast<float>(k) / 15);
        length += glm::length(at - previous);
        previous = at;
    }
    EXPECT_EQ(spline.GetLength(), length);
}

TEST_F(KitSplines, DistanceAndTFConvertBothWaysAndClamp) {
    // Three segments of six steps make 18 steps, which is why 7/18 below falls on a sample.
    KitSpline& spline = Make({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 3, 20}}, 6);
    const float length = spline.GetLength();
    EXPECT_EQ(spline.DistanceToTF(0), 0);
    EXPECT_EQ(spline.DistanceToTF(-5), 0);
    EXPECT_EQ(spline.DistanceToTF(length), 1);
    EXPECT_EQ(spline.DistanceToTF(length + 5), 1);
    EXPECT_EQ(spline.TFToDistance(1), length);
    EXPECT_EQ(spline.TFToDistance(2), length);
    EXPECT_EQ(spline.TFToDistance(-1), 0);
    // A distance that is a sample's gives that sample's tf.
    const float atSample = spline.TFToDistance(7.0f / 18);
    EXPECT_NEAR(spline.DistanceToTF(atSample), 7.0f / 18, 1e-6f);
    // Steps of length / 37 mostly fall between samples, so the round trip also tests the
    // interpolation inside a step.
    for (float d = 0; d <= length; d += length / 37) {
        EXPECT_NEAR(spline.TFToDistance(spline.DistanceToTF(d)), d, 1e-3f) << d;
    }
    // Control point 1 of four sits at tf 1/3, and its stored distance must match the converted
    // one. A segment's length is then the difference between its two end distances.
    EXPECT_NEAR(spline.GetControlPoint(1)->GetDistance(), spline.TFToDistance(1.0f / 3), 1e-5f);
    EXPECT_NEAR(spline.GetSegment(1)->GetSegmentLength(),
                spline.GetControlPoint(2)->GetDistance() - spline.GetControlPoint(1)->GetDistance(), 1e-5f);

    glm::vec3 nearest;
    KitSpline& line = Make({{0, 0, 0}, {0, 0, 10}}, 4);
    // The doubled ends ease tf in and out, so the tf is not 0.7; the point is.
    const float tf = line.GetNearestPointTF({3, 1, 7}, nearest);
    ExpectNear(nearest, {0, 0, 7});
    ExpectNear(line.InterpolateFast(tf), nearest);
    // A point past the end is clamped to the last tf.
    EXPECT_EQ(line.GetNearestPointTF({0, 0, 50}), 1);
}

TEST_F(KitSplines, AutomaticRefreshFollowsMovesAndCanBeSwitchedOff) {
    KitSpline& spline = Make({{0, 0, 0}, {0, 0, 10}}, 2);
    Transform& end = spline.GetLastControlPoint()->GetTransform();
    int refreshes = 0;
    spline.OnRefreshed.Add([&](KitSpline*) { ++refreshes; });
    // This first read samples the spline, so the length of 10 is in place before anything moves.
    EXPECT_FLOAT_EQ(spline.GetLength(), 10);

    end.SetPosition({0, 0, 20});
    // No frame is stepped between the move and this read, so the getter itself has to notice the
    // moved point.
    EXPECT_FLOAT_EQ(spline.GetLength(), 20) << "a read after a move resamples";
    const int before = refreshes;
    spline.GetLength();
    EXPECT_EQ(refreshes, before) << "and nothing more while nothing moves";

    // Off: a move resamples nothing, and samples written by hand stay until asked.
    spline.SetAutoRefresh(false);
    // The span is a view of the live samples, so writing to it edits the curve. With a granularity
    // of 2, index 1 is the sample at tf 0.5 that is read back below.
    spline.GetSegment(0)->GetApproximation()[1] = glm::vec3(7, 7, 7);
    end.SetPosition({0, 0, 30});
    world.Step();
    // The end point is now at z = 30, but the length still comes from the old samples.
    EXPECT_FLOAT_EQ(spline.GetLength(), 20);
    EXPECT_EQ(spline.InterpolateFast(0.5f), glm::vec3(7, 7, 7));
    spline.Refresh();
    world.Step();
    EXPECT_FLOAT_EQ(spline.GetLength(), 30) << "a deferred refresh lands at the end of the frame";
    // This moves the spline's own object. Its children go along, which takes the end point from
    // (0, 0, 30) to (0, 5, 30), and the immediate refresh needs no frame step to show it.
    end.GetSceneObject().GetParent()->GetTransform().SetPosition({0, 5, 0});
    spline.RefreshImmediately();
    EXPECT_EQ(spline.InterpolateFast(1), glm::vec3(0, 5, 30));
}

TEST_F(KitSplines, SamplesOutliveDeactivationOnlyWhenAsked) {
    for (bool keep : {false, true}) {
        KitSpline& spline = Make({{0, 0, 0}, {0, 0, 10}}, 2);
        // With automatic refresh on, the sample written by hand could be replaced, and the two
        // cases would no longer be told apart.
        spline.SetAutoRefresh(false);
        spline.SetKeepDataWhenDisabled(keep);
        spline.GetSegment(0)->GetApproximation()[1] = glm::vec3(1, 2, 3);
        spline.GetSceneObject().SetActive(false);
        // This has to be checked before the read below, because that read samples the spline again
        // when its data was dropped.
        EXPECT_EQ(spline.IsInitialized(), keep);
        // Used while inactive, a spline that lost its samples makes them again.
        EXPECT_EQ(spline.InterpolateFast(0.5f), keep ? glm::vec3(1, 2, 3) : glm::vec3(0, 0, 5));
    }
}

TEST_F(KitSplines, StartingSamplesTheSplineUnlessASubclassSaysOtherwise) {
    KitSpline& spline = Make({{0, 0, 0}, {0, 0, 10}});
    // No getter that needs samples may come before this check, as it would initialise the spline
    // ahead of the first frame.
    EXPECT_FALSE(spline.IsInitialized());
    world.Step();
    EXPECT_TRUE(spline.IsInitialized());
}

TEST_F(KitSplines, ControlPointsCanBeAddedAndDeleted) {
    KitSpline& spline = Make({{0, 0, 0}, {0, 0, 10}}, 2);
    // Adding after the first point puts the new one halfway along the segment that follows it, at
    // z = 5 between 0 and 10.
    KitSplineControlPoint& middle = spline.AddControlPoint(spline.GetFirstControlPoint());
    EXPECT_EQ(middle.GetIndex(), 1);
    ExpectNear(middle.GetTransform().GetPosition(), {0, 0, 5});
    // With no point given, the new one goes past the end. The last two points are 5 apart, so it
    // lands 5 beyond z = 10.
    KitSplineControlPoint& beyond = spline.AddControlPoint();
    ExpectNear(beyond.GetTransform().GetPosition(), {0, 0, 15});
    EXPECT_EQ(spline.GetSegmentCount(), 3u);
    EXPECT_FLOAT_EQ(spline.GetLength(), 15);

    // The reference to middle must not be used after this. The later points move down one index,
    // so beyond goes from 3 to 2 and remains the same object.
    spline.DeleteControlPoint(middle);
    EXPECT_EQ(spline.GetControlPointCount(), 3u);
    EXPECT_EQ(spline.GetControlPoint(2), &beyond);
    spline.Clear();
    EXPECT_EQ(spline.GetControlPointCount(), 0u);
    // An empty spline has no neighbour to measure from, so its first point is placed at the
    // spline's own position.
    KitSplineControlPoint& first = spline.AddControlPoint(nullptr, false);
    ExpectNear(first.GetTransform().GetPosition(), spline.GetTransform().GetPosition());
    EXPECT_EQ(spline.AddControlPoint(&first).GetPrevious(), &first);
}

TEST_F(KitSplines, AClosedSplineRunsBackToItsStart) {
    KitSpline& spline = Make({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 8);
    // Closing adds a segment from the last point to the first. Four points now make four segments,
    // and point k sits at tf k / 4 instead of k / 3, so tf 1 is the start again.
    spline.SetClosed(true);
    EXPECT_EQ(spline.GetSegmentCount(), 4u);
    ExpectNear(spline.Interpolate(1), {0, 0, 0});
    ExpectNear(spline.Interpolate(0.25f), {10, 0, 0});
    EXPECT_EQ(spline.GetLastControlPoint()->GetNext(), spline.GetFirstControlPoint());
}

TEST_F(KitSplines, ASharpUnsynchronisedConnectionMovesNothing) {
    KitSpline& a = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 4, "A");
    KitSpline& b = Make({{0, 0, 21}, {10, 0, 30}, {20, 0, 30}}, 4, "B");
    // The values are copied because a span would show any later resampling and the comparison
    // below would then compare the data with itself.
    const std::vector<glm::vec3> before(a.GetSegment(1)->GetApproximationT().begin(),
                                        a.GetSegment(1)->GetApproximationT().end());
    KitSplineControlPoint& end = *a.GetLastControlPoint();
    KitSplineControlPoint& start = *b.GetFirstControlPoint();
    // The end of A holds this connection. Without synchronisation the one-unit gap between z = 20
    // and z = 21 stays.
    end.ConnectTo(start, KitSplineSync::None, KitSplineHeading::Sharp);

    // Visible from both ends, held by one.
    ASSERT_NE(start.FindConnection(), nullptr);
    EXPECT_EQ(start.GetConnection(), nullptr);
    EXPECT_EQ(start.FindConnection(), end.GetConnection());
    EXPECT_EQ(end.FindConnection()->GetCounterpart(end), &start);
    EXPECT_EQ(end.FindConnection()->GetCounterpart(start), &end);
    std::vector<KitSplineControlPoint*> incoming;
    start.GetConnectingPoints(incoming);
    EXPECT_EQ(incoming, std::vector<KitSplineControlPoint*>{&end});

    ExpectNear(start.GetTransform().GetPosition(), {0, 0, 21});
    // A sharp heading lends neither spline an outer point from the other, so A's last segment is
    // shaped as it was before the joint.
    EXPECT_FALSE(a.GetPointsAfterEnd());
    EXPECT_FALSE(b.GetPointBeforeStart());
    const std::span<glm::vec3> after = a.GetSegment(1)->GetApproximationT();
    EXPECT_TRUE(std::equal(after.begin(), after.end(), before.begin()));

    end.Disconnect();
    EXPECT_EQ(start.FindConnection(), nullptr);
    EXPECT_EQ(end.FindConnection(), nullptr);
}

TEST_F(KitSplines, ConnectionsSynchroniseAndCarryTheCurveOn) {
    KitSpline& a = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 4, "A");
    KitSpline& b = Make({{5, 0, 25}, {10, 0, 30}, {20, 0, 30}}, 4, "B");
    KitSplineControlPoint& end = *a.GetLastControlPoint();
    KitSplineControlPoint& start = *b.GetFirstControlPoint();
    end.ConnectTo(start, KitSplineSync::Position, KitSplineHeading::Auto);
    ExpectNear(start.GetTransform().GetPosition(), {0, 0, 20});  // the held point takes the holder's position

    // Auto heading carries A's curve on into B: its last segment bends towards B's next point.
    const auto afterEnd = a.GetPointsAfterEnd();
    ASSERT_TRUE(afterEnd);
    ExpectNear(afterEnd->first, {10, 0, 30});
    ExpectNear(afterEnd->second, {20, 0, 30});
    const auto beforeStart = b.GetPointBeforeStart();
    ASSERT_TRUE(beforeStart);
    ExpectNear(*beforeStart, {0, 0, 10});
    // The outer point is B's second point rather than A's doubled end, which is how the joint
    // shapes the curve before it.
    EXPECT_EQ(a.GetSegment(1)->Interpolate(0.5f), Reference({0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {10, 0, 30}, 0.5f));
    // The curve's direction at the joint follows (10, 0, 30) - (0, 0, 10), which leans towards x.
    // With a doubled end x would be 0.
    EXPECT_GT(a.GetTangentFast(1).x, 0.1f);

    // Moving the holder drags the held point along when either spline is next used.
    end.GetTransform().SetPosition({0, 1, 20});
    a.GetLength();
    ExpectNear(start.GetTransform().GetPosition(), {0, 1, 20});
    // And the held point drags its holder, as often as it moves, allocating nothing once the curves are built.
    const int64_t before = AllocationCounter::ThisThreadCount();
    for (int move = 0; move < 10; ++move) {
        // The heights run from 2 to 11, and the last one is what the holder must have taken over
        // after the loop.
        start.GetTransform().SetPosition({0, 2.0f + static_cast<float>(move), 20});
        b.GetLength();
    }
    EXPECT_EQ(AllocationCounter::ThisThreadCount() - before, 0);
    ExpectNear(end.GetTransform().GetPosition(), {0, 11, 20});

    // Either end's points can drop it.
    start.ClearConnections();
    EXPECT_EQ(end.GetConnection(), nullptr);
    EXPECT_FALSE(a.GetPointsAfterEnd());
}

TEST_F(KitSplines, ACopyKeepsItsConnectionsInsideTheCopy) {
    Ref<SceneObject> piece = SceneObject::Create("Piece");
    KitSpline& a = Make({{0, 0, 0}, {0, 0, 10}}, 2, "A");
    KitSpline& b = Make({{0, 0, 10}, {0, 0, 20}}, 2, "B");
    // Both splines go under one parent so that the clone contains both ends of the joint.
    a.GetSceneObject().SetParent(piece);
    b.GetSceneObject().SetParent(piece);
    a.GetLastControlPoint()->ConnectTo(*b.GetFirstControlPoint(), KitSplineSync::None, KitSplineHeading::Sharp);

    Ref<SceneObject> copy = piece->Clone();
    KitSpline& copyA = *copy->FindChild("A")->FindComponent<KitSpline>();
    KitSpline& copyB = *copy->FindChild("B")->FindComponent<KitSpline>();
    const KitSplineConnection* joint = copyB.GetFirstControlPoint()->FindConnection();
    ASSERT_NE(joint, nullptr);
    // The holder must be the copied point. A reference still leading to the original A would tie
    // the copy to its source.
    EXPECT_EQ(joint->GetFrom(), copyA.GetLastControlPoint());
    // The source's points still see only their own joint.
    std::vector<KitSplineControlPoint*> incoming;
    b.GetFirstControlPoint()->GetConnectingPoints(incoming);
    EXPECT_EQ(incoming, std::vector<KitSplineControlPoint*>{a.GetLastControlPoint()});
}

TEST_F(KitSplines, UpVectorsComeFromTheOrientationSettings) {
    KitSpline& spline = Make({{0, 0, 0}, {0, 0, 10}}, 2);
    spline.SetOrientation(KitSplineOrientation::ControlPoints);
    // A quarter turn about z takes the up axis from (0, 1, 0) to (-1, 0, 0). Halfway between the
    // two is (-0.5, 0.5, 0), whose length is about 0.71.
    spline.GetLastControlPoint()->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Blended straight between the two up axes, not normalised.
    ExpectNear(spline.GetOrientationUpFast(0.5f), {-0.5f, 0.5f, 0});
    ExpectNear(spline.GetOrientationFast(1) * glm::vec3(0, 0, 1), {0, 0, 1});

    spline.SetOrientation(KitSplineOrientation::Tangent);
    // The points lie on the z axis, so this turn leaves them in place and changes only the up
    // vector taken from the spline's transform.
    spline.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ExpectNear(spline.GetOrientationUpFast(0.5f), {-1, 0, 0});
    // World up ignores the spline's rotation, so the same turned spline gives (0, 1, 0) again.
    spline.SetInitialUp(KitSplineInitialUp::WorldUp);
    ExpectNear(spline.GetOrientationUpFast(0.5f), {0, 1, 0});
}

}  // namespace

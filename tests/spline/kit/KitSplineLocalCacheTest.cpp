/*
 * Checks that a spline's cached samples, restored after its transform has moved and turned, match
 * what a full resampling gives at the new place. The test captures the cache, moves the root,
 * restores, and copies the positions, up vectors, tangents and length. Only then does it refresh
 * the spline and compare, so the order of these steps is what gives the test its meaning.
 */
#include "spline/kit/KitSplineLocalCache.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "spline/SplineTestSupport.h"
#include "support/TestWorld.h"

using engine::Vector3;
using test::MakeSpline;

namespace {

class KitSplineLocalCaches : public ::testing::Test {
protected:
    test::TestWorld world;
};

// The member function pointer selects which sample table to read, so one helper serves all three.
// The values are copied out of the spans, which lets them be compared after a refresh has
// rewritten the tables.
std::vector<Vector3> Samples(engine::KitSpline& spline, std::span<Vector3> (engine::KitSplineControlPoint::*table)()) {
    std::vector<Vector3> all;
    for (size_t s = 0; s < spline.GetSegmentCount(); ++s) {
        const std::span<Vector3> samples = (spline.GetSegment(s)->*table)();
        all.insert(all.end(), samples.begin(), samples.end());
    }
    return all;
}

void ExpectAllNear(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    // A failed ASSERT leaves this helper only, but that is enough to keep the loop from indexing
    // past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) test::ExpectNear(actual[i], expected[i], 1e-3f);
}

TEST_F(KitSplineLocalCaches, RestoringAfterARigidMoveMatchesResampling) {
    engine::KitSpline& spline = MakeSpline({{0, 0, 0}, {0, 1, 10}, {6, 0, 20}, {6, 2, 30}}, 5);
    spline.SetOrientation(engine::KitSplineOrientation::ControlPoints);
    // Automatic refresh is off so that moving the root does not resample the spline, which would
    // hide a wrong restore.
    spline.SetAutoRefresh(false);
    game::KitSplineLocalCache cache;
    cache.Capture(spline);
    ASSERT_EQ(cache.segments.size(), 3u);
    // A granularity of 5 means five steps, hence six samples with both ends counted.
    EXPECT_EQ(cache.segments[0].Approximation.size(), 6u);

    engine::Transform& root = spline.GetTransform();
    root.SetPositionAndRotation({100, 5, -40}, engine::Quaternions::Euler(10, 70, 0));
    cache.Restore(spline);
    const std::vector<Vector3> positions = Samples(spline, &engine::KitSplineControlPoint::GetApproximation);
    const std::vector<Vector3> ups = Samples(spline, &engine::KitSplineControlPoint::GetApproximationUp);
    const std::vector<Vector3> tangents = Samples(spline, &engine::KitSplineControlPoint::GetApproximationT);
    const float length = spline.GetLength();

    spline.RefreshImmediately();
    ExpectAllNear(positions, Samples(spline, &engine::KitSplineControlPoint::GetApproximation));
    ExpectAllNear(ups, Samples(spline, &engine::KitSplineControlPoint::GetApproximationUp));
    ExpectAllNear(tangents, Samples(spline, &engine::KitSplineControlPoint::GetApproximationT));
    EXPECT_NEAR(length, spline.GetLength(), 1e-3f);
}

}  // namespace

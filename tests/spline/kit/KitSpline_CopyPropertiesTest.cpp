/*
 * Checks copying settings and control points from one spline to another. The settings copy reports
 * whether anything that matters to the curve changed, while the control point copy makes the
 * target match the source's count and poses.
 */
#include "spline/kit/KitSpline_CopyProperties.h"

#include <gtest/gtest.h>

#include "spline/SplineTestSupport.h"
#include "spline/kit/KitSpline_CopyControlPoints.h"
#include "support/TestWorld.h"

using test::MakeSpline;

namespace {

class KitSplineCopies : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(KitSplineCopies, DisplaySettingsAreCopiedButNeverCountAsAChange) {
    engine::KitSpline& spline = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    engine::KitSpline& from = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    from.SetShowTangents(true);
    from.SetShowGizmos(false);
    // The length is read for its effect, not its value: work still pending from building the
    // spline is done before the counter is attached.
    spline.GetLength();
    int refreshes = 0;
    spline.OnRefreshed.Add([&](engine::KitSpline*) { ++refreshes; });
    EXPECT_FALSE(game::KitSpline_CopyProperties::CopyPropertiesFrom(spline, from, true));
    EXPECT_TRUE(spline.GetShowTangents());
    EXPECT_FALSE(spline.GetShowGizmos());
    // A step gives a deferred refresh its chance to run, so a count of 0 shows that none was
    // requested.
    world.Step();
    EXPECT_EQ(refreshes, 0);

    from.SetGranularity(9);
    from.SetAutoRefresh(false);
    EXPECT_TRUE(game::KitSpline_CopyProperties::CopyPropertiesFrom(spline, from, false));
    EXPECT_EQ(spline.GetGranularity(), 9);
    EXPECT_TRUE(spline.GetAutoRefresh()) << "refresh switches only when asked";
    // The granularity is already 9 on both sides by now, so the true result comes from the refresh
    // switch alone.
    EXPECT_TRUE(game::KitSpline_CopyProperties::CopyPropertiesFrom(spline, from, true));
    EXPECT_FALSE(spline.GetAutoRefresh());
}

TEST_F(KitSplineCopies, ControlPointsTakeTheSourcesCountAndPosesAndLoseTheirConnections) {
    engine::KitSpline& target = MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    engine::KitSpline& other = MakeSpline({{0, 0, 3}, {0, 0, 9}});
    test::Join(target, other);
    engine::KitSpline& from = MakeSpline({{1, 0, 0}, {2, 0, 5}});
    // The target shrinks from four points to two here, and the joined end point must not leave its
    // connection on the new last point.
    game::KitSpline_CopyControlPoints::CopyControlPointsFrom(target, from);
    ASSERT_EQ(target.GetControlPointCount(), 2u);
    EXPECT_EQ(target.GetControlPoint(1)->GetTransform().GetLocalPosition(), engine::Vector3(2, 0, 5));
    EXPECT_EQ(target.GetLastControlPoint()->FindConnection(), nullptr);

    engine::KitSpline& longer = MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    // The opposite case: the target has two points and must gain a third, with the length
    // following the new positions.
    game::KitSpline_CopyControlPoints::CopyControlPointsFrom(target, longer);
    EXPECT_EQ(target.GetControlPointCount(), 3u);
    EXPECT_FLOAT_EQ(target.GetLength(), 2);
}

}  // namespace

/*
 * Checks the authored spline component and the tools that reshape splines. One group of tests
 * builds splines whose heights and rolls follow the point index, then reads them back by index, by
 * curve parameter and in world space. The others run the align, triangle strip and bone tools on
 * small hand-made inputs and compare control points or log lines with worked-out results. Links
 * between splines and between points and their owner are made during a world step, so tests that
 * rely on them step first.
 */
#include "spline/authoring/Spline.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "spline/SplineTestSupport.h"
#include "spline/authoring/AlignBonesToSpline.h"
#include "spline/authoring/AlignSpline.h"
#include "spline/authoring/CreateSplineFromTriStrip.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::Spline;

namespace {

class SplineTools : public ::testing::Test {
protected:
    // Point i sits at z = 10 * i with roll i, so a position or roll read back tells which point,
    // or which blend of two, was used.
    Spline& Make(int count, Spline::Mode mode) {
        Spline& spline = world.Make<Spline>("Spline");
        spline.mode = mode;
        for (int i = 0; i < count; ++i) {
            Spline::Point point;
            point.positionLocal = {0, 0, 10.0f * static_cast<float>(i)};
            point.roll = static_cast<float>(i);
            spline.points.push_back(point);
        }
        return spline;
    }

    test::TestWorld world;
};

TEST_F(SplineTools, PointIndicesMapByMode) {
    Spline& single = Make(5, Spline::Mode::Single);
    // Single mode clamps to the ends: with five points, -3 gives 0 and 7 gives 4.
    EXPECT_EQ(single.GetPoint(-3), &single.points[0]);
    EXPECT_EQ(single.GetPoint(7), &single.points[4]);
    single.mode = Spline::Mode::Looping;
    // Looping wraps both ways: 7 - 5 = 2, and -1 is the last point.
    EXPECT_EQ(single.GetPoint(7), &single.points[2]);
    EXPECT_EQ(single.GetPoint(-1), &single.points[4]);

    Spline& connected = Make(3, Spline::Mode::Connected);
    Spline& child = Make(4, Spline::Mode::Single);
    connected.childSpline = &child;
    EXPECT_EQ(connected.GetPointCount(), 7);
    // The parent's three points come first, so index 5 is child point 5 - 3 = 2. Index 9 is beyond
    // all seven and clamps by the child's own Single mode.
    EXPECT_EQ(connected.GetPoint(5), &child.points[2]);
    EXPECT_EQ(connected.GetPoint(9), &child.points[3]);
    EXPECT_EQ(connected.GetPointRoll(5), 2);
    EXPECT_EQ(Make(0, Spline::Mode::Single).GetPoint(0), nullptr);

    world.Step();
    EXPECT_EQ(child.parentSpline.Get(), &connected);
    // Clearing the link on the parent reaches the child's back reference at the next step.
    connected.childSpline.Reset();
    world.Step();
    EXPECT_TRUE(child.parentSpline.IsEmpty());
}

TEST_F(SplineTools, TheCurvePassesThroughItsPoints) {
    Spline& spline = Make(4, Spline::Mode::Single);
    spline.GetTransform().SetPosition({1, 0, 0});
    world.Step();  // points learn their owner
    EXPECT_EQ(spline.GetPositionWorld(2.0f), Vector3(1, 0, 20));
    EXPECT_EQ(spline.points[2].positionWorld(), Vector3(1, 0, 20));
    EXPECT_FLOAT_EQ(spline.GetRoll(1.5f), 1.5f);
    // Past the last point the clamped neighbours carry the curve out and back, so it runs longer than 30.
    EXPECT_GT(spline.CalcLength(8), 30);
    // One point makes no segment, hence no length.
    EXPECT_EQ(Make(1, Spline::Mode::Single).CalcLength(8), 0);
    spline.points[1].positionWorld({5, 0, 10});
    // The setter takes off the owner's position: 5 - 1 = 4 in x.
    EXPECT_EQ(spline.points[1].positionLocal, Vector3(4, 0, 10));

    // Without tension the tangents vanish: the Hermite blend of the two points alone.
    spline.tension = 0;
    spline.points[1].positionLocal = {0, 0, 10};
    // Halfway, the Hermite weights of both points are 0.5, so z = (10 + 20) / 2.
    EXPECT_NEAR(spline.GetPositionWorld(1.5f).z, 15, 1e-5f);
    EXPECT_EQ(spline.GetDirection(1), Vector3(0));
}

TEST_F(SplineTools, AligningAddsControlPointsAndContinuesTheIncomingDirection) {
    engine::KitSpline& incoming = test::MakeSpline({{0, 0, -10}, {0, 0, 0}});
    engine::KitSpline& target = test::MakeSpline({{0, 0, 0}, {6, 0, 30}});
    game::AlignSpline::Align(&target, &incoming, nullptr, 8, game::AlignSpline::kMinCPsPerConn);
    ASSERT_EQ(target.GetControlPointCount(), 4u);
    // The incoming spline ends heading along +z, so the two added points lie straight ahead of the
    // start, before the curve turns towards x = 6.
    test::ExpectNear(target.GetControlPoint(1)->GetTransform().GetPosition(), {0, 0, 2});
    test::ExpectNear(target.GetControlPoint(2)->GetTransform().GetPosition(), {0, 0, 8});
    test::ExpectNear(target.GetLastControlPoint()->GetTransform().GetPosition(), {6, 0, 30});

    engine::KitSpline& outgoing = test::MakeSpline({{6, 0, 30}, {6, 0, 40}});
    game::AlignSpline::Align(&target, &incoming, &outgoing, 8, game::AlignSpline::kMinCPsPerConn);
    // Only the end gains a pair; adding the start's pair again would give 8. The new point at z =
    // 28 lies 2 before the end, on the outgoing line x = 6.
    ASSERT_EQ(target.GetControlPointCount(), 6u);
    test::ExpectNear(target.GetControlPoint(4)->GetTransform().GetPosition(), {6, 0, 28});
}

TEST_F(SplineTools, TriStripsBecomeOneControlPointPerSharedVertex) {
    engine::Mesh strip;
    strip.SetVertices({{-1, 0, 0}, {1, 0, 0}, {-1, 0, 5}, {1, 0, 5}, {-1, 0, 10}});
    strip.SetSubMeshes({engine::SubMesh{{0, 2, 1, 1, 2, 3, 2, 4, 3}}});
    engine::KitSpline& spline = test::MakeSpline({{0, 0, 0}});
    game::CreateSplineFromTriStrip::Create(spline, strip, nullptr, 0, 0, true, false);
    // Corner 0 of each triangle is left out: 2, 1, then 2 and 3 again, 4 and 3.
    ASSERT_EQ(spline.GetControlPointCount(), 4u);
    EXPECT_EQ(spline.GetControlPoint(0)->GetTransform().GetPosition(), Vector3(-1, 0, 5));
    EXPECT_EQ(spline.GetControlPoint(1)->GetTransform().GetPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(spline.GetControlPoint(3)->GetTransform().GetPosition(), Vector3(-1, 0, 10));
    EXPECT_EQ(spline.GetGranularity(), 4);

    // With 3 no corner matches, so vertex 0 is kept too: 0, 2, 1, 3, 4, then turned round.
    game::CreateSplineFromTriStrip::Create(spline, strip, nullptr, 0, 3, true, true);
    EXPECT_EQ(spline.GetControlPointCount(), 5u);
    EXPECT_EQ(spline.GetFirstControlPoint()->GetTransform().GetPosition(), Vector3(-1, 0, 10));  // reversed
    EXPECT_EQ(spline.GetLastControlPoint()->GetTransform().GetPosition(), Vector3(-1, 0, 0));
}

TEST_F(SplineTools, BonesRefuseAMissingOrOwnReference) {
    auto& tool = world.Make<game::AlignBonesToSpline>("Rig");
    tool.spline = &test::MakeSpline({{0, 0, 0}, {0, 0, 10}});
    engine::SkinnedMeshRenderer& other =
        *engine::SceneObject::Create("Reference")->AddComponent<engine::SkinnedMeshRenderer>();
    tool.referenceMesh = &other;
    tool.Align();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "Script must be added to a SkinnedMeshRenderer object"));
    // The renderer now exists on the tool's own object, which gets past the first check and
    // reaches the second.
    tool.referenceMesh = tool.GetSceneObject().AddComponent<engine::SkinnedMeshRenderer>();
    tool.Align();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Cannot use own mesh as reference"));

    const engine::Quaternion sane = game::AlignBonesToSpline::MakeQuatSane(engine::Quaternions::Euler(0, 350, 0));
    // 350 and -10 degrees are the same turn, so a zero angle shows the orientation is kept.
    EXPECT_NEAR(engine::Quaternions::Angle(sane, engine::Quaternions::Euler(0, -10, 0)), 0, 1e-3f);
}

}  // namespace

/*
 * Covers the track piece that is stretched along a path of its own: the splines built for it, its
 * ends, the lengths a node reads from it, and the checks on its reference. The helper lays out the
 * path, then sets the reference, then builds, and the tests compare the built splines with that
 * path. The authored reference is 40 long, while the paths here are 100 or 60, so a length taken
 * from the reference would show up at once.
 */
#include "track/piece/DynamicTrack.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "support/TestWorld.h"
#include "track/node/TrackNode.h"
#include "track/node/TrackNodePool.h"
#include "track/piece/DynamicTrackRef.h"
#include "track/piece/DynamicTrackSpline.h"
#include "track/piece/TrackPieceFixture.h"
#include "track/piece/TrackRefSpline.h"

namespace {

using game::TrackConnectionDirection;

// A dynamic piece over `reference` on a path of `points` control points `step` metres apart along z, raised by
// `rise` in the middle so that the path bakes as a curve.
game::DynamicTrack& MakeDynamicPiece(game::DynamicTrackRef& reference, int points, float step, float rise = 0) {
    game::DynamicTrack& piece = game::DynamicTrack::Create();
    game::DynamicTrackSpline& path = *piece.dynamicPath;
    while (path.GetControlPointCount() < static_cast<size_t>(points)) path.AddControlPoint(nullptr, false);
    // Only the control point at index count / 2 is raised: index 2 of 5. The others stay on a
    // straight line along z.
    for (size_t i = 0; i < path.GetControlPointCount(); ++i) {
        path.GetControlPoints()[i]->GetTransform().SetLocalPosition(
            engine::Vector3(0, i == path.GetControlPointCount() / 2 ? rise : 0, step * static_cast<float>(i)));
    }
    // The points were moved directly, so the path is refreshed before BuildInstance reads it.
    path.RefreshImmediately();
    piece.SetReference(&reference);
    piece.BuildInstance();
    return piece;
}

TEST(DynamicTrack, EveryInstanceSplineRunsThePathAtItsAuthoredOffset) {
    test::TestWorld world;
    game::DynamicTrackRef& reference = test::MakeStraightRef<game::DynamicTrackRef>({.length = 40});
    // The hand-made reference gets its spline names before a piece is built from it.
    reference.NameSplines();
    game::DynamicTrack& piece = MakeDynamicPiece(reference, 5, 25, 2);
    ASSERT_TRUE(piece.HasInstance());
    // Five points 25 apart span 100. The rise of 2 in the middle adds only about a tenth to that,
    // well inside the tolerance.
    EXPECT_NEAR(piece.GetPathLength(), 100, 1.0f);

    const game::TrackRefConnectionPoint& output = *piece.instance()->outputs[0];
    for (int lane = 0; lane < 3; ++lane) {
        game::TrackRefSpline& spline = *piece.instance()->inputs[0]->GetLane(lane);
        // The splines take their number of control points from the path, not from the authored
        // lane.
        EXPECT_EQ(spline.GetControlPointCount(), 5u);
        // Three lanes, 3 apart and centred on the path, stand at x = -3, 0 and 3. The offset has
        // to be the same at both ends of the stretched piece.
        const float x = -3.0f + 3.0f * static_cast<float>(lane);
        const engine::Vector3 start = spline.GetFirstControlPoint()->GetTransform().GetPosition();
        const engine::Vector3 end = spline.GetLastControlPoint()->GetTransform().GetPosition();
        EXPECT_NEAR(start.x, x, 1e-3);
        EXPECT_NEAR(end.x, x, 1e-3);
        EXPECT_NEAR(end.z, 100, 1e-2);
        // The output's end points are the new last control points, not the dropped ones.
        EXPECT_EQ(output.laneCPs[static_cast<size_t>(lane)].Get(), spline.GetLastControlPoint());
    }
    EXPECT_EQ(output.alignmentSplineCP.Get(), output.GetAlignment()->GetLastControlPoint());

    engine::Vector3 position;
    engine::Quaternion rotation;
    // This piece has one output, yet index 5 is answered with the end of the path. A static piece
    // throws for an index it does not have.
    piece.GetConnectionPosRot(TrackConnectionDirection::Output, 5, position, rotation);
    EXPECT_NEAR(position.z, 100, 1e-3);
    // The path itself can be found by the name of its scene object, alongside the splines of the
    // instance.
    EXPECT_EQ(piece.FindSpline(piece.dynamicPath->GetSceneObject().GetName()), piece.dynamicPath.Get());
}

TEST(DynamicTrack, ANodeGivesThePathLengthToTheFirstConnectionPairOnly) {
    test::TestWorld world;
    game::DynamicTrackRef& reference = test::MakeStraightRef<game::DynamicTrackRef>({.length = 40});
    // A second output at the same end: a fork whose other branch the path does not run.
    const game::TrackRefConnectionPoint& first = *reference.outputs[0];
    engine::Ref<engine::SceneObject> fork =
        engine::SceneObject::Create("Out2", engine::Ref<engine::SceneObject>(&reference.GetSceneObject()));
    game::TrackRefConnectionPoint& second = *fork->AddComponent<game::TrackRefConnectionPoint>();
    second.direction = TrackConnectionDirection::Output;
    second.owner = engine::Ref<game::TrackRefBase>(&reference);
    // Both outputs share the same alignment and lane end points, so the two branches differ only
    // in their index.
    second.alignmentSplineCP = first.alignmentSplineCP;
    second.laneCPs = first.laneCPs;
    reference.outputs.push_back(engine::Ref<game::TrackRefConnectionPoint>(&second));
    reference.NameSplines();
    game::DynamicTrack& piece = MakeDynamicPiece(reference, 3, 30);
    // Two outputs on the piece are needed for the pair 0 to 1 below to exist at all.
    ASSERT_EQ(piece.outputConnections.size(), 2u);

    game::TrackNodePool& pool = world.Make<game::TrackNodePool>("TrackPool: Fork");
    game::TrackNode& node = world.Make<game::TrackNode>("Fork 1");
    node.Initialise(nullptr, pool, piece);
    EXPECT_NEAR(node.GetConnectionLength(0, 0), piece.GetPathLength(), 1e-3f);
    // Only pair 0 to 0 follows the path, so the other branch reports exactly zero and not a copied
    // length.
    EXPECT_EQ(node.GetConnectionLength(0, 1), 0);
}

// Two points are the smallest path used here. First and last control point are then neighbours,
// with none in between to carry over.
TEST(DynamicTrack, TwoPointPathsGiveTwoPointSplines) {
    test::TestWorld world;
    game::DynamicTrackRef& reference = test::MakeStraightRef<game::DynamicTrackRef>();
    game::DynamicTrack& piece = MakeDynamicPiece(reference, 2, 60);
    EXPECT_EQ(piece.instance()->inputs[0]->GetAlignment()->GetControlPointCount(), 2u);
}

TEST(DynamicTrackRef, AcceptsTrackKindsAndNeedsADetailedAlignment) {
    test::TestWorld world;
    game::DynamicTrackRef& reference = test::MakeStraightRef<game::DynamicTrackRef>();
    reference.NameSplines();
    game::StaticTrackRef& other = test::MakeStraightRef();
    // The static and the dynamic kind are both accepted as neighbours, the reference itself
    // included. This form takes a pointer, and null is answered with false.
    EXPECT_TRUE(reference.CanConnectToType(&other));
    EXPECT_TRUE(reference.CanConnectToType(&reference));
    EXPECT_FALSE(reference.CanConnectToType(nullptr));
    EXPECT_EQ(reference.laneCount(), 3);
    // Looking up the id of a lane undoes GetLane: lane 2 gives id 2.
    EXPECT_EQ(reference.FindLaneId(reference.GetLane(2)), 2);
    EXPECT_NEAR(reference.boundsLengthZ(), 40, 1e-3);

    EXPECT_FALSE(reference.ValidateSetupForReference(true));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Alignment spline is not detailed enough!"));
    // One more control point on the alignment is enough to turn the failed check into a passing
    // one.
    reference.alignmentSpline()->AddControlPoint(reference.alignmentSpline()->GetFirstControlPoint(), false);
    EXPECT_TRUE(reference.ValidateSetupForReference(true));
}

}  // namespace

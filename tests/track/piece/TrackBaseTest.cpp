/*
 * Covers what pieces of track have in common: taking on a reference, building and dropping an
 * instance, linking to neighbours, caching baked splines and walking the graph. Links live on two
 * levels, between connection points and between the control points of the instance splines, and
 * connecting, disconnecting and rebuilding must keep both in step. The instance owns the splines,
 * so dropping it also takes away lanes, bounds and previews. Baked splines stay valid while the
 * piece stands still and are replaced at the next request after it has moved.
 */
#include "track/piece/TrackBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/IBakedSpline.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"

namespace {

using game::TrackCategory;
using game::TrackConnectionDirection;

// A spline-level join from the output's alignment control point to the input's.
bool SplinesJoined(game::TrackBase& from, game::TrackBase& to) {
    // A joint alone is not enough: its other side must be the very control point that the input
    // uses now, so a link left over from an earlier instance does not count.
    const engine::KitSplineControlPoint& out = *from.instance()->outputs[0]->alignmentSplineCP;
    const engine::KitSplineConnection* joint = out.GetConnection();
    return joint != nullptr && joint->GetCounterpart(out) == to.instance()->inputs[0]->alignmentSplineCP.Get();
}

TEST(TrackBase, AdoptingAReferenceMatchesItsEnds) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    // The second output is a clone of the first. It still has to be parented to the reference,
    // given its own id and added to the output list.
    game::TrackRefConnectionPoint& second =
        *reference.GetSceneObject().FindChild("Out")->Clone()->FindComponent<game::TrackRefConnectionPoint>();
    second.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&reference.GetSceneObject()));
    second.connectionId = 1;
    reference.outputs.push_back(engine::Ref<game::TrackRefConnectionPoint>(&second));
    game::StaticTrack& piece = game::StaticTrack::Create();
    // The piece starts with 3 inputs and 1 output against a reference with 1 and 2, so one call
    // has to remove ends on one side and add one on the other.
    for (int i = 0; i < 3; ++i) piece.AddConnectionPoint(TrackConnectionDirection::Input, -1);
    piece.AddConnectionPoint(TrackConnectionDirection::Output, -1);

    piece.SetReference(&reference);
    ASSERT_EQ(piece.inputConnections.size(), 1u);
    ASSERT_EQ(piece.outputConnections.size(), 2u);
    // Ends are named after their direction and index.
    EXPECT_EQ(piece.inputConnections[0]->GetSceneObject().GetName(), "Input 0");
    EXPECT_EQ(piece.outputConnections[1]->GetSceneObject().GetName(), "Output 1");
}

TEST(TrackBase, DroppingTheReferenceUnlinksAndRemovesEveryEnd) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    game::StaticTrack& before = test::MakeBuiltPiece(reference);
    game::StaticTrack& piece = test::MakeBuiltPiece(reference);
    // A linked neighbour is needed to show that dropping the reference also frees the other piece.
    before.ConnectOutput(0, piece, 0);

    piece.SetReference(nullptr);
    EXPECT_FALSE(piece.HasReference());
    EXPECT_FALSE(piece.HasInstance());
    EXPECT_TRUE(piece.inputConnections.empty());
    EXPECT_TRUE(piece.outputConnections.empty());
    EXPECT_FALSE(before.outputConnections[0]->HasConnection());
    // The neighbour keeps its instance, so its own control point must be released as well as its
    // connection point.
    EXPECT_EQ(before.instance()->outputs[0]->alignmentSplineCP->GetConnection(), nullptr);
}

TEST(TrackBase, RefusesAReferenceWhoseEndsAreNotSetUp) {
    test::TestWorld world;
    game::StaticTrackRef& good = test::MakeStraightRef();
    game::StaticTrack& piece = test::MakeBuiltPiece(good);
    game::StaticTrackRef& broken = test::MakeStraightRef({.name = "Broken"});
    broken.outputs[0]->alignmentSplineCP = {};
    // Listing the same output twice gives the broken reference two outputs, which makes the
    // matched count visible afterwards.
    broken.outputs.push_back(broken.outputs[0]);

    piece.SetReference(&broken);
    // A refused reference leaves the previous one and its instance in place.
    EXPECT_EQ(piece.reference(), &good);
    EXPECT_TRUE(piece.HasInstance());
    EXPECT_EQ(piece.outputConnections.size(), 2u);  // counts are matched before the check
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Broken"));

    // The reference's own piece factory gives the same: ends counted, no reference.
    game::TrackBase* made = broken.CreateTrackPiece();
    // The factory still returns a piece, so a caller has to ask HasReference before it relies on
    // one.
    EXPECT_FALSE(made->HasReference());
    EXPECT_EQ(made->inputConnections.size(), 1u);
    EXPECT_EQ(made->outputConnections.size(), 2u);
}

TEST(TrackBase, BuildingAndDroppingTheInstance) {
    test::TestWorld world;
    game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef());

    ASSERT_TRUE(piece.HasInstance());
    EXPECT_EQ(piece.instance()->GetSceneObject().GetName(), "Instance");
    EXPECT_EQ(piece.instance()->owner.Get(), &piece);
    EXPECT_EQ(piece.laneSplines->size(), 3u);
    EXPECT_EQ(piece.alignmentSplines->size(), 1u);
    // The bounds are those of the lanes in the piece's own space, from 0 to 40 along z.
    EXPECT_NEAR(piece.localBounds().Min().z, 0, 1e-4f);
    EXPECT_NEAR(piece.localBounds().Size().z, 40, 1e-4f);
    EXPECT_NEAR(piece.localBounds().Size().x, 6, 1e-4f);  // lanes only: alignment does not count
    EXPECT_NE(piece.FindSpline("Lane1"), nullptr);
    EXPECT_EQ(piece.FindSpline("Nope"), nullptr);

    piece.SetInstance(nullptr);
    // Without an instance the lane and alignment lists are null, not empty, so they must be
    // checked before use. The bounds shrink to zero size and the child object is gone too.
    EXPECT_EQ(piece.laneSplines, nullptr);
    EXPECT_EQ(piece.alignmentSplines, nullptr);
    EXPECT_EQ(piece.localBounds().Size(), engine::Vector3(0));
    EXPECT_EQ(piece.GetSceneObject().FindChild("Instance"), nullptr);
}

TEST(TrackBase, ConnectingFreesBothEndsAndJoinsTheSplines) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    game::StaticTrack& a = test::MakeBuiltPiece(reference);
    game::StaticTrack& b = test::MakeBuiltPiece(reference);
    game::StaticTrack& c = test::MakeBuiltPiece(reference);

    a.ConnectOutput(0, c, 0);
    EXPECT_TRUE(SplinesJoined(a, c));
    // Connecting b to a taken input first undoes the link from a. Afterwards a is free at the
    // connection point, in the instance and at the spline joint, and c still counts one active
    // input.
    b.ConnectOutput(0, c, 0);  // c's input was taken by a
    EXPECT_FALSE(a.outputConnections[0]->HasConnection());
    EXPECT_EQ(a.instance()->outputs[0]->other.Get(), nullptr);
    EXPECT_FALSE(SplinesJoined(a, c));
    EXPECT_TRUE(SplinesJoined(b, c));
    EXPECT_EQ(c.GetNumActiveConnections(TrackConnectionDirection::Input), 1);

    c.DisconnectInput(0);  // carried out from b's output side
    // Disconnecting at c's input frees b's output and the joint between their splines in the same
    // step.
    EXPECT_FALSE(b.outputConnections[0]->HasConnection());
    EXPECT_FALSE(SplinesJoined(b, c));
}

TEST(TrackBase, RebuildingCarriesTheLinksDownToTheNewSplines) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    game::StaticTrack& a = test::MakeBuiltPiece(reference);
    game::StaticTrack& b = test::MakeBuiltPiece(reference);
    a.ConnectOutput(0, b, 0);

    // The rebuild replaces all splines of b, while the link between the connection points stays.
    // BuildInstance joins a's control points to the new ones, so pointers to b's old splines must
    // not be kept across it.
    b.BuildInstance();
    EXPECT_TRUE(SplinesJoined(a, b));
}

TEST(TrackBase, BakedCacheLastsUntilThePieceMoves) {
    test::TestWorld world;
    game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef());
    engine::KitSpline& lane = *piece.FindSpline("Lane0");

    const auto first = piece.GetCachedSpline(lane);
    // Asking again, by spline or by name, returns the same bake and not an equal copy.
    EXPECT_EQ(piece.GetCachedSpline(lane), first);
    EXPECT_EQ(piece.GetCachedSpline("Lane0"), first);

    // A shift of a millionth counts as standing still; a shift of a thousandth does not. The
    // comparison is with the placement at the time of baking.
    piece.GetTransform().SetPosition(engine::Vector3(0.000001f, 0, 0));
    EXPECT_EQ(piece.GetCachedSpline(lane), first);

    piece.GetTransform().SetPosition(engine::Vector3(0.001f, 0, 0));
    const auto moved = piece.GetCachedSpline(lane);
    EXPECT_NE(moved, first);
    EXPECT_NE(piece.GetCachedSpline("Lane0"), first);  // the name map went with it

    // An unknown name gives null and must not upset the bakes already in the cache.
    EXPECT_EQ(piece.GetCachedSpline("Nope"), nullptr);
    EXPECT_EQ(piece.GetCachedSpline(lane), moved);  // a fresh snapshot, so nothing moved since
}

TEST(TrackBase, AMovedPieceBakesAgainInPlaceWhatNothingElseHolds) {
    test::TestWorld world;
    game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef({.lanes = 2, .spacing = 4}));
    engine::KitSpline& held = *piece.FindSpline("Lane0");
    engine::KitSpline& loose = *piece.FindSpline("Lane1");
    // Kept as a raw pointer on purpose: a shared one would count as a holder and stop the piece
    // from baking this spline again in place.
    const game::IBakedSpline* looseBake = piece.GetCachedSpline(loose).get();
    // This one is shared, so the piece has to leave the object alone and make another when it
    // moves.
    std::shared_ptr<game::IBakedSpline> heldBake = piece.GetCachedSpline(held);

    // The cache and its spares take turns, and each keeps its storage from its first emptying on: from the fourth
    // move on, nothing is allocated.
    for (float z : {100.0f, 200.0f, 300.0f, 400.0f}) {
        piece.GetTransform().SetPosition(engine::Vector3(0, 0, z));
        // A second holder keeps the old bake alive after heldBake is replaced. Its position can
        // still be read then, and its address cannot be reused, which makes the comparison below
        // meaningful.
        const std::shared_ptr<game::IBakedSpline> before = heldBake;
        // The count is read directly before and after the one lookup, so the copies and checks
        // around it do not matter.
        const int64_t allocations = engine::AllocationCounter::ThisThreadCount();
        const std::shared_ptr<game::IBakedSpline> rebaked = piece.GetCachedSpline(loose);
        if (z > 300.0f) EXPECT_EQ(engine::AllocationCounter::ThisThreadCount() - allocations, 0) << "at " << z;
        // The address from before the first move must come back each time, now holding the new
        // position. The shared pointer ends with each pass, so nothing holds the bake at the next
        // move.
        EXPECT_EQ(rebaked.get(), looseBake) << "at " << z;
        EXPECT_FLOAT_EQ(rebaked->GetFirstControlPointPos().z, z);
        EXPECT_EQ(piece.GetCachedSpline("Lane1"), rebaked);

        heldBake = piece.GetCachedSpline(held);
        EXPECT_NE(heldBake, before) << "a bake that someone holds is never moved under them";
        // The held bake still shows the previous stop: at z = 200 it reads 100, while the new one
        // reads 200.
        EXPECT_FLOAT_EQ(before->GetFirstControlPointPos().z, z - 100);
        EXPECT_FLOAT_EQ(heldBake->GetFirstControlPointPos().z, z);
    }
}

TEST(TrackBase, ClosestLanePointPrefersTheEarlierLaneOnATie) {
    test::TestWorld world;
    game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef({.lanes = 2, .spacing = 4}));

    // The lanes run at x = -2 and x = 2, so x = 0 is 2 away from both and the squared distance is
    // 4. The first lane wins the tie, and z = 20 of 40 gives tf 0.5.
    const game::ClosestSplineResult between = piece.FindClosestPointOnLanes(engine::Vector3(0, 0, 20));
    ASSERT_TRUE(between.HasResult());
    EXPECT_EQ(between.spline.Get(), (*piece.laneSplines)[0]);
    EXPECT_NEAR(between.tf, 0.5f, 1e-3f);
    EXPECT_NEAR(between.distanceSqToSpline, 4, 1e-3f);

    // At x = 2.5 the right lane is 0.5 away and the left one 4.5.
    const game::ClosestSplineResult right = piece.FindClosestPointOnLanes(engine::Vector3(2.5f, 0, 10));
    EXPECT_EQ(right.spline.Get(), (*piece.laneSplines)[1]);

    piece.SetInstance(nullptr);
    // With no lanes there is nothing to measure, and the result says so through HasResult.
    EXPECT_FALSE(piece.FindClosestPointOnLanes(engine::Vector3(0)).HasResult());
}

TEST(TrackBase, TrackRequirements) {
    test::TestWorld world;
    game::StaticTrack& piece = game::StaticTrack::Create();
    struct Case {
        TrackCategory have, require, exclude;
        bool meets;
    };
    // One shared category is enough to meet the requirement: Random passes when Start or Random is
    // asked for. Requiring None asks for nothing, and one excluded category is enough to fail,
    // whatever else matches.
    const Case cases[] = {
        {TrackCategory::Random, TrackCategory::None, TrackCategory::None, true},
        {TrackCategory::Random, TrackCategory::Start, TrackCategory::None, false},
        {TrackCategory::Random | TrackCategory::RandomBridge, TrackCategory::None, TrackCategory::RandomBridge, false},
        {TrackCategory::Random, TrackCategory::Start | TrackCategory::Random, TrackCategory::RandomBridge, true},
    };
    for (const Case& c : cases) {
        piece.categories = c.have;
        EXPECT_EQ(piece.MeetsTrackRequirements(c.require, c.exclude), c.meets);
    }
}

TEST(TrackBase, GraphWalksEndOnALoop) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    game::StaticTrack& a = test::MakeBuiltPiece(reference);
    game::StaticTrack& b = test::MakeBuiltPiece(reference);
    game::StaticTrack& c = test::MakeBuiltPiece(reference);
    a.ConnectOutput(0, b, 0);
    b.ConnectOutput(0, c, 0);
    // The last link closes the ring a, b, c, so a walk that did not remember visited pieces would
    // never end.
    c.ConnectOutput(0, a, 0);

    std::vector<game::TrackBase*> found;
    b.FindConnectedTracks(found);
    // The input side is followed before the output side, so a comes before c. The start is listed
    // first, and each piece appears once.
    EXPECT_EQ(found, (std::vector<game::TrackBase*>{&b, &a, &c}));
    found.clear();
    b.FindConnectedTracks(TrackConnectionDirection::Output, found);
    // Following outputs only, the order is that of travel: b, then c, then a.
    EXPECT_EQ(found, (std::vector<game::TrackBase*>{&b, &c, &a}));
    // The neighbours come input side first, and the piece itself is left out.
    EXPECT_EQ(b.GetAllAdjacentTrack(), (std::vector<game::TrackBase*>{&a, &c}));
}

TEST(TrackBase, PreviewGroupsAreMadeOnUseAndDestroyedWithTheInstance) {
    test::TestWorld world;
    game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef());
    EXPECT_FALSE(piece.HasBaseMeshLayers());
    // Asking for the group creates it below the piece, under the path checked next.
    engine::Transform& group = piece.baseMeshLayersGroup();
    EXPECT_EQ(piece.GetTransform().Find("Layers/Base Meshes"), &group);
    engine::SceneObject::Create("Preview", engine::Ref<engine::SceneObject>(&group.GetSceneObject()));
    EXPECT_TRUE(piece.HasBaseMeshLayers());

    piece.BuildInstance();
    // Previews belong to the instance they were made for, so a rebuild removes them along with
    // their group. HasBaseMeshLayers does not create the group again, as the lookup by path shows.
    EXPECT_FALSE(piece.HasBaseMeshLayers());
    EXPECT_EQ(piece.GetTransform().Find("Layers/Base Meshes"), nullptr);
}

}  // namespace

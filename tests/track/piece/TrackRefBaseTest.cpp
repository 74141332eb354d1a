/*
 * Covers how a track reference is laid out, named, checked and searched, and how instances built
 * from it behave once joined. Most tests start from the sound straight reference of the fixture
 * and change one thing, so that a failed check can be traced to that change. Faults are observed
 * in two ways, through the returned bool and through the error text in the world's log. The
 * instance test builds two pieces to show where a search stops and what a disconnect clears.
 */
#include "track/piece/TrackRefBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/StaticTrackRef.h"
#include "track/piece/TrackPieceFixture.h"
#include "track/piece/TrackRefSpline.h"

namespace {

using game::TrackConnectionDirection;
using game::TrackRefSpline;

// Names of the reference's own splines in search order. The order matters to callers, which
// compare the whole list: the alignment spline comes first, then the lanes.
std::vector<std::string> Names(game::TrackRefBase& reference) {
    std::vector<TrackRefSpline*> splines;
    reference.FindAllConnectedSplines(splines, true);
    std::vector<std::string> names;
    for (TrackRefSpline* spline : splines) names.push_back(spline->GetSceneObject().GetName());
    return names;
}

TEST(TrackRefBase, CreateLaysOutGroupsAndNumberedEnds) {
    test::TestWorld world;
    // Uses up the first number, so that the next reference has to be given the name ending in 2.
    game::StaticTrackRef::Create();
    game::StaticTrackRef& reference = game::StaticTrackRef::Create();
    EXPECT_EQ(reference.GetSceneObject().GetName(), "StaticTrackRef 2");
    engine::SceneObject& root = reference.GetSceneObject();
    ASSERT_NE(root.FindChild("SplineGuides"), nullptr);
    EXPECT_NE(root.FindChild("SplineGuides")->FindChild("Lanes"), nullptr);
    EXPECT_NE(root.FindChild("SplineGuides")->FindChild("Alignment"), nullptr);
    EXPECT_NE(root.FindChild("Splines"), nullptr);
    ASSERT_EQ(reference.inputs.size(), 1u);
    EXPECT_EQ(reference.inputs[0]->GetSceneObject().GetName(), "Input 0");
    EXPECT_EQ(reference.outputs[0]->GetSceneObject().GetName(), "Output 0");

    // There are now two outputs, and ids and names must match list positions whichever of them is
    // the new one.
    reference.AddConnectionPoint(TrackConnectionDirection::Output, 0);
    EXPECT_EQ(reference.outputs[0]->connectionId, 0);
    EXPECT_EQ(reference.outputs[1]->GetSceneObject().GetName(), "Output 1");
    // Each call with -1 takes off one end, so two calls empty the list of two and the third meets
    // an empty list.
    reference.RemoveConnectionPoint(TrackConnectionDirection::Output, -1);
    reference.RemoveConnectionPoint(TrackConnectionDirection::Output, -1);
    reference.RemoveConnectionPoint(TrackConnectionDirection::Output, -1);  // empty: nothing happens
    EXPECT_TRUE(reference.outputs.empty());
}

TEST(TrackRefBase, NameSplinesNamesByTheEndsTheyServe) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef({.lanes = 2});
    reference.NameSplines();
    EXPECT_EQ(Names(reference), (std::vector<std::string>{"Align I:A O:A", "Lane I:A0 O:A0", "Lane I:A1 O:A1"}));
    EXPECT_TRUE(reference.AreSplineNamesUnique(true));
    EXPECT_EQ(reference.FindSpline("Lane I:A1 O:A1"), reference.inputs[0]->GetLane(1));
    EXPECT_EQ(reference.FindSpline("Nothing"), nullptr);
    // An alignment and a lane spline of one name: the alignment spline comes first.
    reference.inputs[0]->GetLane(0)->GetSceneObject().SetName("Align I:A O:A");
    EXPECT_EQ(reference.FindSpline("Align I:A O:A"), reference.inputs[0]->GetAlignment());
}

TEST(TrackRefBase, ChecksReportTheFirstFaultOfTheEnds) {
    test::TestWorld world;
    // One way to break a sound reference, with the message it must log; a null message marks the
    // case that must pass.
    struct Case {
        const char* what;
        void (*spoil)(game::StaticTrackRef&);
        const char* message;
    };
    // The lambdas capture nothing, which is what allows them to be stored as plain function
    // pointers.
    const std::vector<Case> cases{
        {"sound", [](game::StaticTrackRef&) {}, nullptr},
        {"no outputs", [](game::StaticTrackRef& r) { r.outputs.clear(); }, " must have output connection points!"},
        {"no alignment", [](game::StaticTrackRef& r) { r.inputs[0]->alignmentSplineCP = {}; },
         " alignment spline is not set."},
        {"no lanes", [](game::StaticTrackRef& r) { r.inputs[0]->laneCPs.clear(); },
         "  must have some lane splines described!"},
        {"empty lane", [](game::StaticTrackRef& r) { r.inputs[0]->laneCPs[1] = {}; }, "'s lanes are not all setup."},
        {"alignment as lane", [](game::StaticTrackRef& r) { r.inputs[0]->laneCPs[0] = r.inputs[0]->alignmentSplineCP; },
         " cannot re-use alignment spline as lane spline"},
        {"lane twice", [](game::StaticTrackRef& r) { r.inputs[0]->laneCPs[1] = r.inputs[0]->laneCPs[0]; },
         " cannot re-use lane splines."},
    };
    for (const Case& c : cases) {
        // A fresh reference for each case keeps one case's damage out of the next. The log is not
        // cleared in between, so the messages in the table must differ from one another for the
        // check to mean anything.
        game::StaticTrackRef& reference = test::MakeStraightRef();
        c.spoil(reference);
        EXPECT_EQ(reference.AreAllConnectionsSetup(true), c.message == nullptr) << c.what;
        if (c.message != nullptr) EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, c.message)) << c.what;
    }

    // Two ends whose alignment points sit at x 1 and then 0 in their own frames are out of order.
    game::StaticTrackRef& reference = test::MakeStraightRef();
    engine::Ref<engine::SceneObject> second = reference.inputs[0]->GetSceneObject().Clone();
    reference.inputs.push_back(second->FindComponent<game::TrackRefConnectionPoint>());
    // The splines are not children of the ends, so moving this end to x -1 leaves its alignment
    // point at world x 0, which is 1 in the end's own frame. The second end stays at x 0 and reads
    // 0, giving the falling order 1, 0.
    reference.inputs[0]->GetTransform().SetPosition(engine::Vector3(-1, 0, 0));
    reference.inputs[1]->GetTransform().SetPosition(engine::Vector3(0, 0, 0));
    EXPECT_FALSE(reference.AreAllConnectionsSetup(true));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "expects connection order to be left to right"));

    game::StaticTrackRef& named = test::MakeStraightRef();
    named.inputs[0]->GetAlignment()->GetSceneObject().SetName("Alignment");
    EXPECT_TRUE(named.AreSplineNamesUnique(false));
    // "Track" clashes with no other spline here, yet it is refused: the check covers the form of
    // the name as well as its uniqueness. "Alignment" was accepted just above.
    named.inputs[0]->GetAlignment()->GetSceneObject().SetName("Track");
    EXPECT_FALSE(named.AreSplineNamesUnique(true));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "must have consistently named splines!"));
}

TEST(TrackRefBase, InstancesSearchOnlyTheirOwnSplinesAndDisconnectFromEitherSide) {
    test::TestWorld world;
    game::StaticTrackRef& referenceA = test::MakeStraightRef({.name = "A"});
    game::StaticTrackRef& referenceB = test::MakeStraightRef({.name = "B"});
    game::StaticTrack& a = test::MakeBuiltPiece(referenceA);
    game::StaticTrack& b = test::MakeBuiltPiece(referenceB);
    // Building a piece makes a separate object of type Instance and leaves the source a Reference.
    EXPECT_EQ(a.instance()->trackRefType(), game::TrackRefBase::TrackRefType::Instance);
    EXPECT_EQ(referenceA.trackRefType(), game::TrackRefBase::TrackRefType::Reference);
    // Joins the two instances directly, without going through the pieces that hold them.
    a.instance()->ConnectOutputTo(0, *b.instance(), 0, engine::KitSplineSync::None, engine::KitSplineHeading::Sharp);

    std::vector<TrackRefSpline*> own;
    a.instance()->FindAllConnectedSplines(own, true);
    // One alignment spline and three lanes. With the restriction off, the search crosses the join
    // and finds the same four on the other side, making 8.
    EXPECT_EQ(own.size(), 4u);
    std::vector<TrackRefSpline*> all;
    a.instance()->FindAllConnectedSplines(all, false);
    EXPECT_EQ(all.size(), 8u);

    game::TrackRefConnectionPoint& input = *b.instance()->inputs[0];
    // Called on the input although the join was made from the output. Both ends must be freed, and
    // so must the control point link beneath them.
    input.Disconnect();
    EXPECT_FALSE(input.HasConnection());
    EXPECT_FALSE(a.instance()->outputs[0]->HasConnection());
    EXPECT_EQ(a.instance()->outputs[0]->alignmentSplineCP->GetConnection(), nullptr);
}

TEST(TrackRefSpline, DefaultIsTenMetresAlongZAndAReferenceHasNoCachedCopy) {
    test::TestWorld world;
    TrackRefSpline& spline = TrackRefSpline::CreateDefault();
    // Refreshed first, so that the length is measured on the finished spline.
    spline.RefreshImmediately();
    EXPECT_NEAR(spline.GetLength(), 10, 1e-3);
    EXPECT_EQ(spline.GetGranularity(), 3);
    EXPECT_EQ(spline.GetCachedFromTrack(), nullptr);
    game::StaticTrackRef& reference = test::MakeStraightRef();
    // A reference that no piece has instanced has neither a cached copy nor a track instance to
    // lead to, so both lookups give null.
    EXPECT_EQ(reference.inputs[0]->GetAlignment()->GetCachedFromTrack(), nullptr);
    EXPECT_EQ(reference.inputs[0]->GetAlignment()->GetTrackInstance(), nullptr);
}

}  // namespace

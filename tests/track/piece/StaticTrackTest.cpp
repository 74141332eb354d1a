/*
 * Covers the fixed-shape track piece and its reference: where its ends lie, what an instance
 * copies from the reference, what validation refuses, and which ends fit together. A piece is
 * given a reference, and BuildInstance then makes a copy of it below the piece, leaving the
 * reference as it was. Ends can be asked for before that step as well as after it, while fitting
 * one piece to another needs both instances.
 */
#include "track/piece/StaticTrack.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "support/TestWorld.h"
#include "track/piece/TrackChildInfo.h"
#include "track/piece/TrackPieceFixture.h"

namespace {

using game::TrackConnectionDirection;

// The sign of the dot product does not matter, because a quaternion and its negation turn a vector
// the same way.
void ExpectSameOrientation(const engine::Quaternion& a, const engine::Quaternion& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST(StaticTrack, EndsFollowThePieceBeforeAndAfterBuilding) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    reference.GetTransform().SetPosition(engine::Vector3(100, 0, 0));  // the reference's own placement drops out
    game::StaticTrack& piece = game::StaticTrack::Create();
    piece.SetReference(&reference);
    piece.GetTransform().SetPositionAndRotation(engine::Vector3(10, 0, 0), engine::Quaternions::Euler(0, 90, 0));

    // The first pass has only the reference to go by. The build at its end gives the second pass
    // an instance, and both must report the same ends.
    for (int pass = 0; pass < 2; ++pass) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        piece.GetConnectionPosRot(TrackConnectionDirection::Input, 0, position, rotation);
        test::ExpectNear(position, engine::Vector3(10, 0, 0));
        ExpectSameOrientation(rotation, engine::Quaternions::Euler(0, 90, 0));
        piece.GetConnectionPosRot(TrackConnectionDirection::Output, 0, position, rotation);
        test::ExpectNear(position, engine::Vector3(50, 0, 0));  // 40 along +z, turned onto +x
        ExpectSameOrientation(rotation, engine::Quaternions::Euler(0, 90, 0));
        piece.BuildInstance();
    }
    engine::Vector3 p;
    engine::Quaternion r;
    // There is one output, so index 1 is out of range and throws.
    EXPECT_THROW(piece.GetConnectionPosRot(TrackConnectionDirection::Output, 1, p, r), std::out_of_range);
}

TEST(StaticTrack, InstanceCopiesTheReferenceAtThePieceOrigin) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    // The reference is raised by 5 so that a copy which kept its placement would be noticed: the
    // instance must sit at zero below the piece.
    reference.GetTransform().SetPosition(engine::Vector3(0, 5, 0));
    game::StaticTrack& piece = test::MakeBuiltPiece(reference);

    EXPECT_NE(piece.staticInstance(), nullptr);
    EXPECT_EQ(piece.staticReference(), &reference);
    EXPECT_EQ(piece.instance()->GetTransform().GetParent(), &piece.GetTransform());
    test::ExpectNear(piece.instance()->GetTransform().GetLocalPosition(), engine::Vector3(0));
    // The reference's splines stay the reference's own.
    EXPECT_EQ(static_cast<game::TrackRefSpline*>(reference.inputs[0]->GetAlignment())->owner.Get(), &reference);
    // The piece stands at the origin, so the far end of the alignment is at z 40 with no trace of
    // the reference's height.
    test::ExpectNear((*piece.alignmentSplines)[0]->InterpolateFast(1), engine::Vector3(0, 0, 40));
}

TEST(StaticTrack, InstanceDropsAuthoringOnlyChildren) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    engine::Ref<engine::SceneObject> note =
        engine::SceneObject::Create("Note", engine::Ref<engine::SceneObject>(&reference.GetSceneObject()));
    note->AddComponent<game::TrackChildInfo>()->ignore = true;
    // An ignored object inside another ignored one: dropping the outer object already takes the
    // inner with it, and the build has to cope with that.
    engine::SceneObject::Create("Inner", note)->AddComponent<game::TrackChildInfo>()->ignore = true;
    engine::Ref<engine::SceneObject> kept =
        engine::SceneObject::Create("Kept", engine::Ref<engine::SceneObject>(&reference.GetSceneObject()));
    // Having the component is not enough to be dropped; its ignore flag has to be set.
    kept->AddComponent<game::TrackChildInfo>();

    game::StaticTrack& piece = test::MakeBuiltPiece(reference);
    EXPECT_EQ(piece.instance()->GetSceneObject().FindChild("Note"), nullptr);
    EXPECT_NE(piece.instance()->GetSceneObject().FindChild("Kept"), nullptr);
    // Only the copy is stripped. The reference keeps its notes for the next build.
    EXPECT_NE(reference.GetSceneObject().FindChild("Note"), nullptr);
}

TEST(StaticTrack, EndHeadingsMustBeWholeStepsOf45Degrees) {
    struct Case {
        float heading;
        bool passes;
    };
    // The slack lies on one side only: 135.00005 passes, while 134.99995, just as far from 135,
    // does not.
    for (const Case c :
         {Case{0, true}, Case{45, true}, Case{135.00005f, true}, Case{134.99995f, false}, Case{100, false}}) {
        test::TestWorld world;
        game::StaticTrackRef& reference = test::MakeStraightRef({.outputHeading = c.heading});
        // The argument decides whether a failure is logged. With false the answer is the same but
        // the log stays empty, which the count below confirms before the logging call is made.
        EXPECT_EQ(reference.ValidateSetupForReference(false), c.passes) << c.heading;
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(reference.ValidateSetupForReference(true), c.passes) << c.heading;
        EXPECT_EQ(world.Log().Contains(engine::LogLevel::Error, "45 degree increments"), !c.passes) << c.heading;
    }
}

TEST(StaticTrack, ValidationAlsoNeedsUniqueSplineNames) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    // Two lanes now share the name Lane0. Splines are looked up by name, so a duplicate could not
    // be told apart.
    reference.GetSceneObject().FindChild("Lane1")->SetName("Lane0");
    EXPECT_FALSE(reference.ValidateSetupForReference(true));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "must have uniquely named splines!"));
}

TEST(StaticTrack, OutputsAcceptInputsWhoseLanesLineUp) {
    test::TestWorld world;
    game::StaticTrackRef& three = test::MakeStraightRef();
    game::StaticTrackRef& close = test::MakeStraightRef({.spacing = 3.004f});
    game::StaticTrackRef& far = test::MakeStraightRef({.spacing = 3.006f});
    game::StaticTrackRef& two = test::MakeStraightRef({.lanes = 2});
    // Lanes are compared by position with a small tolerance. The outer lanes are off by 0.004 in
    // the first case, which passes, and by 0.006 in the second, which does not.
    EXPECT_TRUE(three.CanConnectOutputTo(0, close, 0));
    EXPECT_FALSE(three.CanConnectOutputTo(0, far, 0));
    // A different number of lanes is refused however well the remaining ones line up.
    EXPECT_FALSE(three.CanConnectOutputTo(0, two, 0));
    // The static kind does not say which kinds it accepts.
    EXPECT_THROW(three.CanConnectToType(close), std::logic_error);

    game::StaticTrack& a = test::MakeBuiltPiece(three);
    game::StaticTrack& b = test::MakeBuiltPiece(close);
    // The question can be put from either piece, and the two directions must agree.
    EXPECT_TRUE(a.CanConnectOutputTo(0, b, 0));
    EXPECT_TRUE(b.CanConnectInputTo(0, a, 0));
    // Without an instance there are no built lanes to compare, so the answer turns to false.
    b.SetInstance(nullptr);
    EXPECT_FALSE(a.CanConnectOutputTo(0, b, 0));
}

TEST(StaticTrack, AuthoringCreatesNumberedReferencesAndPieces) {
    test::TestWorld world;
    game::StaticTrackRef& first = game::StaticTrackRef::Create();
    game::StaticTrackRef& second = game::StaticTrackRef::Create();
    EXPECT_EQ(first.GetSceneObject().GetName(), "StaticTrackRef 1");
    EXPECT_EQ(second.GetSceneObject().GetName(), "StaticTrackRef 2");
    // A newly authored reference starts with one input and one output.
    EXPECT_EQ(first.inputs.size(), 1u);
    EXPECT_EQ(first.outputs.size(), 1u);

    // A piece made through its reference comes back initialized and with that reference already
    // set.
    game::TrackBase* piece = test::MakeStraightRef().CreateTrackPiece();
    EXPECT_EQ(piece->GetSceneObject().GetName(), "Static Track");
    EXPECT_TRUE(piece->initialized);
    EXPECT_TRUE(piece->HasReference());
}

TEST(StaticTrack, PositionARelativeToBCarriesTheOffsetUnrotated) {
    test::TestWorld world;
    auto make = [](engine::Vector3 position, float heading) -> engine::Transform& {
        engine::Transform& t = engine::SceneObject::Create("T")->GetTransform();
        t.SetPositionAndRotation(position, engine::Quaternions::Euler(0, heading, 0));
        return t;
    };
    engine::Transform& a = make(engine::Vector3(0), 0);
    engine::Transform& aRef = make(engine::Vector3(100, 0, 0), 90);
    engine::Transform& b = make(engine::Vector3(1, 0, 2), 45);
    engine::Transform& bRef = make(engine::Vector3(0), 0);
    // The offset of b from bRef, (1, 0, 2), is added to aRef at (100, 0, 0) as it stands, giving
    // (101, 0, 2). Turned by aRef's 90 degrees first, it would have led to (102, 0, -1). The
    // headings do add up: 90 + 45 = 135.
    game::StaticTrack::PositionARelativeToB(a, aRef, b, bRef);
    test::ExpectNear(a.GetPosition(), engine::Vector3(101, 0, 2));
    ExpectSameOrientation(a.GetRotation(), engine::Quaternions::Euler(0, 135, 0));
}

}  // namespace

/*
 * Covers what an editor does with built pieces: joining nearby ends, aligning a piece to its
 * partner, and placing preview objects for its layers. The joining tests start from two pieces in
 * a line with a chosen gap, since distance decides which ends are found. Failures to load or to
 * join are mostly reported in the log, so several tests read the log and not a return value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "support/TestWorld.h"
#include "track/TrackTestSupport.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackPieceFixture.h"

namespace {

using game::TrackBase;

/// A reference kind that accepts neighbours of every kind, as the stretchable kind does.
class AcceptingRef : public game::StaticTrackRef {
    DESCRIBED(AcceptingRef);

public:
    // StaticTrackRef throws logic_error from this method, which would end AutoConnectOutputs
    // before anything was joined.
    bool CanConnectToType(const game::TrackRefBase&) const override { return true; }
};

DESCRIBE(AcceptingRef, game::StaticTrackRef) {}

/// Two built pieces; the second's input stands `gap` beyond the first's output.
struct Pair {
    explicit Pair(float gap) {
        game::StaticTrackRef& reference = test::MakeStraightRef<AcceptingRef>();
        a = &test::MakeBuiltPiece(reference);
        b = &test::MakeBuiltPiece(reference);
        // A piece is 40 long and starts at its own origin, so placing b at 40 + gap leaves exactly
        // the gap between the two ends.
        b->GetTransform().SetPosition(engine::Vector3(0, 0, 40 + gap));
        pieces = {a, b};
    }

    // Held as a member so that the world exists before the constructor body makes scene objects,
    // and lasts as long as the pointers to them.
    test::TestWorld world;
    game::StaticTrack* a = nullptr;
    game::StaticTrack* b = nullptr;
    std::vector<TrackBase*> pieces;
};

TEST(TrackBaseAuthoring, AutoConnectJoinsEndsCloserThanTheDistance) {
    {
        // The gap of 4 lies outside the first distance, 3, and inside the default one, so only the
        // second call joins the ends.
        Pair near(4);
        near.a->AutoConnectOutputs(3, &near.pieces);
        EXPECT_FALSE(near.a->outputConnections[0]->HasConnection());
        near.a->AutoConnectOutputs(TrackBase::DefaultAutoConnectDistance, &near.pieces);
        EXPECT_EQ(near.b->inputConnections[0]->other.Get(), near.a->outputConnections[0].Get());
        // Joined ends are no longer candidates.
        EXPECT_TRUE(near.a->FindAllConnectionsWithinRange(near.pieces, 5, true).empty());
        // With the last argument false, ends already joined are listed as well, so the same pair
        // shows up again.
        EXPECT_EQ(near.a->FindAllConnectionsWithinRange(near.pieces, 5, false).size(), 1u);
    }
    {
        Pair loose(1);
        // A piece without an instance is not an error here: the call warns and returns.
        loose.a->SetInstance(nullptr);
        loose.a->AutoConnectOutputs(5, &loose.pieces);
        EXPECT_TRUE(loose.world.Log().Contains(engine::LogLevel::Warning, "Instance needs building to auto connect"));
    }
}

TEST(TrackBaseAuthoring, AutoConnectCannotStartFromAStaticPiece) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    std::vector<TrackBase*> pieces{&test::MakeBuiltPiece(reference), &test::MakeBuiltPiece(reference)};
    // The static reference does not say which kinds it accepts, and its exception passes out
    // through AutoConnectOutputs.
    EXPECT_THROW(pieces[0]->AutoConnectOutputs(5, &pieces), std::logic_error);
}

TEST(TrackBaseAuthoring, AlignToInputMovesThePieceOntoItsPartner) {
    Pair f(7);
    f.b->GetTransform().SetRotation(engine::Quaternions::Euler(0, 30, 0));
    f.b->AlignToInput(0);  // not joined: stays
    test::ExpectNear(f.b->GetTransform().GetPosition(), engine::Vector3(0, 0, 47));

    // b was moved and turned after it was built, so the connection points are updated before they
    // are joined and compared.
    f.a->outputConnections[0]->UpdatePosition();
    f.b->inputConnections[0]->UpdatePosition();
    f.a->ConnectOutput(0, *f.b, 0);
    f.b->AlignToInput(0);
    test::ExpectNear(f.b->inputConnections[0]->GetTransform().GetPosition(),
                     f.a->outputConnections[0]->GetTransform().GetPosition(), 1e-3f);
    // The output of a has no turn, so b must lose its 30 degrees. The quaternion (1, 0, 0, 0) has
    // w first and is the identity.
    EXPECT_NEAR(std::abs(glm::dot(f.b->GetTransform().GetRotation(), engine::Quaternion(1, 0, 0, 0))), 1, 1e-5f);
}

TEST(TrackBaseAuthoring, PreviewFactoryReportsWhatItCannotLoad) {
    test::TestWorld world;
    game::ResourceMan::Context context;
    context.toString = "Day";
    TrackBase::ThemedAssetFactory factory(&context);
    game::AssetToken* token = nullptr;
    factory.Take("", token);
    // A failed Take leaves the token null and logs an error; it does not throw. The second message
    // also names the path and the text of the context.
    EXPECT_EQ(token, nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Expected non-null AssetPath to Take"));
    factory.Take("Models/Rock.template", token);
    EXPECT_EQ(token, nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Expected: Models/Rock.template to be exist. Current context:Day"));
    // The factory hands back the very same context object, so that object has to outlive the
    // factory.
    EXPECT_EQ(&factory.currentContext(), &context);
}

}  // namespace

TEST(TrackBaseAuthoring, LayerPreviewsPlaceEveryActiveObjectOnce) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    game::StaticTrack& piece = test::MakeBuiltPiece(reference);
    game::TrackLayer& layer = test::MakeLayer(&reference, {test::Config("Any", 0, 100)});
    test::AddObject(layer, game::kNewObjectConfigs).GetSceneObject().SetName("Rock");
    // The second object is switched off, so one child named Rock is all that the build may place.
    test::AddObject(layer, game::kNewObjectConfigs).GetSceneObject().SetActive(false);
    piece.baseMeshLayers.push_back({engine::Ref<game::TrackLayer>(&layer)});
    piece.decorationLayers.push_back({});  // an empty description is passed over

    const std::unique_ptr<game::ResourceMan::Context> day = test::MakeContext({"Core", "Day"});
    piece.BuildBaseMeshLayers(day.get());
    piece.BuildDecorationLayers(day.get());
    ASSERT_EQ(piece.baseMeshLayersGroup().GetChildCount(), 1u);
    EXPECT_EQ(piece.baseMeshLayersGroup().GetChild(0).GetSceneObject().GetName(), "Rock");
    // The only decoration entry is empty, so building it leaves nothing behind.
    EXPECT_FALSE(piece.HasDecorationLayers());
    piece.DestroyBaseMeshLayers();
    EXPECT_FALSE(piece.HasBaseMeshLayers());
}

/*
 * Follows a TrackLane along two joined pieces, by distance, by look-ahead and by closest position.
 * Each lane is 40 long, so distances along the pair convert to a piece and a fraction from 0 to 1
 * in lanePosition.
 */
#include "track/piece/TrackLane.h"

#include <gtest/gtest.h>

#include "spline/baked/IBakedSpline.h"
#include "support/TestWorld.h"
#include "track/piece/TrackPieceFixture.h"

namespace {

/// Two built straight pieces joined end to end: the second starts at z 40.
struct TwoPieces {
    TwoPieces() {
        game::StaticTrackRef& reference = test::MakeStraightRef();
        first = &test::MakeBuiltPiece(reference);
        second = &test::MakeBuiltPiece(reference);
        second->GetTransform().SetPosition(engine::Vector3(0, 0, 40));
        // The piece was built at the origin and then moved, so its cache is restored before
        // anything follows its lanes.
        second->RestoreSplineLocalCache();
        first->ConnectOutput(0, *second, 0);
        lane.lane(first->inputConnections[0]->GetLaneSpline(1));
    }

    // Declared first so that it exists before the constructor body creates the pieces.
    test::TestWorld world;
    game::StaticTrack* first = nullptr;
    game::StaticTrack* second = nullptr;
    game::TrackLane lane;
};

TEST(TrackLane, AdvancesAcrossTheJoinAndStopsWhereTheLanesEnd) {
    TwoPieces f;
    EXPECT_EQ(f.lane.GetTrack(), f.first);
    // The first 40 use up the first piece, and the remaining 10 of 40 give 0.25 on the second.
    f.lane.AdvancePosition(50);
    EXPECT_EQ(f.lane.GetTrack(), f.second);
    EXPECT_NEAR(f.lane.lanePosition, 0.25f, 1e-4f);
    test::ExpectNear(f.lane.GetPosition(0), engine::Vector3(0, 0, 50), 1e-3f);
    test::ExpectNear(f.lane.GetTangent(), engine::Vector3(0, 0, 1), 1e-3f);

    f.lane.AdvancePosition(100);  // past the last lane: no join
    EXPECT_EQ(f.lane.lanePosition, 1);
}

TEST(TrackLane, LooksAheadOntoTheNextLane) {
    TwoPieces f;
    f.lane.lanePosition = 0.5f;
    test::ExpectNear(f.lane.GetPosition(10), engine::Vector3(0, 0, 30), 1e-3f);
    // Half of 40 is z 20, so 30 ahead is z 50, on the second piece.
    test::ExpectNear(f.lane.GetPosition(30), engine::Vector3(0, 0, 50), 1e-3f);
}

TEST(TrackLane, FollowsAPositionOntoTheNextLane) {
    TwoPieces f;
    // z 60 is 20 into the second piece, hence about 0.5.
    f.lane.UpdateClosestPosition(engine::Vector3(0.5f, 0, 60));
    EXPECT_EQ(f.lane.GetTrack(), f.second);
    EXPECT_NEAR(f.lane.lanePosition, 0.5f, 0.05f);

    game::TrackLane none;
    none.UpdateClosestPosition(engine::Vector3(0));  // no lane: nothing
    EXPECT_EQ(none.GetTangent(), engine::Vector3(0));
    EXPECT_EQ(none.GetTrackNode(), nullptr);
}

}  // namespace

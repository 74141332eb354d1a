/*
 * Exercises the connection points of static pieces: linking two pieces and unlinking them again,
 * keeping ids and names in step with the list after a removal, and reaching the lane splines of a
 * built piece. The first two tests work on bare pieces from StaticTrack::Create. The last one
 * needs a piece with a reference and a built instance, because the splines it looks up belong to
 * that instance.
 */
#include "track/piece/TrackConnectionPoint.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"

namespace {

using game::TrackConnectionDirection;

TEST(TrackConnectionPoint, LinksAndUnlinksBothSides) {
    test::TestWorld world;
    game::StaticTrack& a = game::StaticTrack::Create();
    game::StaticTrack& b = game::StaticTrack::Create();
    game::TrackConnectionPoint& out = a.AddConnectionPoint(TrackConnectionDirection::Output, -1);
    game::TrackConnectionPoint& in = b.AddConnectionPoint(TrackConnectionDirection::Input, -1);

    out.ConnectTo(in);
    EXPECT_TRUE(out.HasConnection());
    EXPECT_TRUE(in.HasConnection());
    // The link was made from out and is cut from in, so both checks below fail if Disconnect
    // clears only its own side.
    in.Disconnect();
    EXPECT_FALSE(out.HasConnection());
    EXPECT_FALSE(in.HasConnection());
    in.Disconnect();  // harmless when unlinked
}

TEST(TrackConnectionPoint, RemovingAnEndRenumbersTheRest) {
    test::TestWorld world;
    game::StaticTrack& piece = game::StaticTrack::Create();
    for (int i = 0; i < 3; ++i) piece.AddConnectionPoint(TrackConnectionDirection::Output, -1);
    EXPECT_EQ(piece.inputConnections.size(), 0u);

    // With ids 0, 1 and 2, removing 0 moves the old 1 and 2 down to 0 and 1, and the scene objects
    // must be renamed to match.
    piece.RemoveConnectionPoint(TrackConnectionDirection::Output, 0);
    ASSERT_EQ(piece.outputConnections.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(piece.outputConnections[i]->connectionId(), i);
        EXPECT_EQ(piece.outputConnections[i]->GetSceneObject().GetName(), "Output " + std::to_string(i));
        EXPECT_EQ(piece.outputConnections[i]->GetSceneObject().GetParent()->GetName(), "Connection Points");
    }
    piece.RemoveConnectionPoint(TrackConnectionDirection::Input, -1);  // an empty list: nothing
    EXPECT_THROW(piece.RemoveConnectionPoint(TrackConnectionDirection::Output, 5), std::out_of_range);
}

TEST(TrackConnectionPoint, LeadsToTheInstanceSplinesAtItsEnd) {
    test::TestWorld world;
    game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef());
    game::TrackConnectionPoint& input = *piece.inputConnections[0];

    EXPECT_EQ(input.laneCount(), 3);
    game::TrackRefSpline* lane0 = input.GetLaneSpline(0);
    ASSERT_NE(lane0, nullptr);
    // Both routes must give the same object, not an equal copy.
    EXPECT_EQ(lane0, input.GetRefConnectionPoint().laneCPs[0]->GetSpline());
    EXPECT_EQ(lane0->GetSceneObject().GetName(), "Lane0");
    EXPECT_TRUE(lane0->GetSceneObject().IsDescendantOf(piece.instance()->GetSceneObject()));
    EXPECT_EQ(input.GetAlignSplineSpline()->GetSceneObject().GetName(), "Align");
    EXPECT_THROW(input.GetLaneSpline(3), std::out_of_range);

    game::TrackConnectionPoint& output = *piece.outputConnections[0];
    // The default reference is 40 long, so the output belongs at z 40.
    output.UpdatePosition();
    test::ExpectNear(output.GetTransform().GetPosition(), engine::Vector3(0, 0, 40));
}

}  // namespace

/*
 * Checks how a signed distance is walked over joined splines, how offset curves become a position
 * and a tilt, and how the walker component follows a track frame by frame. WalkSpline gives back
 * the spline and distance it reached, plus the part of the movement it could not use. The
 * fixture's Straight lays splines end to end, but touching ends are not a connection: a walk
 * crosses only where a test has joined the control points.
 */
#include "spline/walk/TrackSplineWalker.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "spline/SplineTestSupport.h"
#include "support/TestWorld.h"
#include "track/piece/TrackRefSpline.h"

using engine::KitSpline;
using game::TrackSplineWalker;

namespace {

class SplineWalks : public ::testing::Test {
protected:
    /// A straight spline along z of this length, starting where the last one made ended.
    game::TrackRefSpline& Straight(float length) {
        // A call for 10 and then one for 20 give splines from z 0 to 10 and from 10 to 30, so a
        // position along z equals the distance from the start of the chain.
        auto& spline = test::MakeSpline<game::TrackRefSpline>({{0, 0, m_End}, {0, 0, m_End + length}});
        m_End += length;
        return spline;
    }

    struct Walked {
        KitSpline* spline;
        float distance;
        float left;
    };
    static Walked Walk(KitSpline& from, float distance, float delta) {
        Walked walked{};
        // Gathers the two output arguments and the returned remainder, so that a test can compare
        // them as one result.
        walked.left = TrackSplineWalker::WalkSpline(&from, distance, delta, walked.spline, walked.distance);
        return walked;
    }

    test::TestWorld world;
    float m_End = 0;
};

TEST_F(SplineWalks, ForwardsAcrossConnectionsUntilTheChainEnds) {
    KitSpline& first = Straight(10);
    KitSpline& second = Straight(20);
    // The distances in the table below rest on this length, so the test stops here if it is wrong.
    ASSERT_FLOAT_EQ(first.GetLength(), 10);

    struct Case {
        float from, delta;
        bool connected;
        KitSpline* spline;
        float distance, left;
    };
    // Each row gives the start, movement and connection, then the expected spline, distance and
    // remainder. In the row with 25, 2 units finish the first spline, 20 use up the second and 3
    // are left.
    const Case cases[] = {
        {5, 0, true, &first, 5, 0},     // no movement
        {8, 2, false, &first, 10, 0},   // exactly to the end
        {8, 5, true, &second, 3, 0},    // across the join
        {8, 5, false, &first, 10, 3},   // the chain ends at the first
        {8, 25, true, &second, 20, 3},  // across, then the chain ends
        {2, -1, true, &first, 1, 0},    // backwards inside the spline
    };
    for (const Case& c : cases) {
        // The cases share the two splines, so each one sets the connection it needs instead of
        // inheriting that of the row before.
        if (c.connected) {
            test::Join(first, second);
        } else {
            first.GetLastControlPoint()->Disconnect();
        }
        const Walked walked = Walk(first, c.from, c.delta);
        EXPECT_EQ(walked.spline, c.spline) << c.from << " + " << c.delta;
        EXPECT_FLOAT_EQ(walked.distance, c.distance) << c.from << " + " << c.delta;
        EXPECT_FLOAT_EQ(walked.left, c.left) << c.from << " + " << c.delta;
    }
}

TEST_F(SplineWalks, BackwardsLandsAtTheConnectedControlPointsDistance) {
    KitSpline& before = Straight(10);
    KitSpline& after = Straight(20);
    test::Join(before, after);
    // Two units lead back to the start of this spline; the other three count down from the end of
    // the one before, 10 - 3 = 7.
    Walked walked = Walk(after, 2, -5);
    EXPECT_EQ(walked.spline, &before);
    EXPECT_FLOAT_EQ(walked.distance, 7);
    EXPECT_EQ(walked.left, 0);

    before.GetLastControlPoint()->Disconnect();
    walked = Walk(after, 2, -5);
    EXPECT_EQ(walked.spline, &after);
    EXPECT_EQ(walked.distance, 0);
    // The remainder keeps the sign of the movement: 2 of the 5 units were walked, so -3 is left.
    EXPECT_FLOAT_EQ(walked.left, -3);

    // Into the middle of a spline: its second control point of three.
    KitSpline& through = test::MakeSpline({{5, 0, 0}, {5, 0, 10}, {5, 0, 20}});
    KitSpline& branch = test::MakeSpline({{5, 0, 10}, {9, 0, 30}});
    // The branch starts at the middle point of the other spline. Walking back 3 from distance 1
    // uses 1 on the branch, and the other 2 are taken off that point's own distance, not off the
    // spline's full length.
    branch.GetFirstControlPoint()->ConnectTo(*through.GetControlPoint(1), engine::KitSplineSync::None,
                                             engine::KitSplineHeading::Sharp);
    walked = Walk(branch, 1, -3);
    EXPECT_EQ(walked.spline, &through);
    EXPECT_NEAR(walked.distance, through.GetControlPoint(1)->GetDistance() - 2, 1e-4f);
}

TEST_F(SplineWalks, ALoopOfTinySplinesGivesUpOnce) {
    std::vector<KitSpline*> chain;
    for (int i = 0; i < 3; ++i) chain.push_back(&Straight(1));
    // The modulo joins the last spline back to the first, so the chain has no end at which a walk
    // could stop.
    for (size_t i = 0; i < chain.size(); ++i) test::Join(*chain[i], *chain[(i + 1) % chain.size()]);

    Walked walked = Walk(*chain[0], 0, 500);
    // A walk that gives up reports nothing left over, although 500 units over splines of length 1
    // were not finished. A remainder of 0 is therefore no proof of a full walk.
    EXPECT_EQ(walked.left, 0);
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[TrackBuilder] While loop breakout walking spline"));

    walked = Walk(*chain[0], 0, -500);
    EXPECT_EQ(walked.left, 0);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[TrackBuilder] While look breakout walking spline"));
    // One error for each walk, not one for each spline crossed.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 2);
}

TEST_F(SplineWalks, OffsetCurvesTiltAlongTheirSlope) {
    engine::Vector2 pos;
    engine::Quaternion rot;
    TrackSplineWalker::GetCurvePosRot({}, {}, 3, 10, true, pos, rot);
    // Empty curves mean no offset and no turn.
    EXPECT_EQ(pos, engine::Vector2(0));
    EXPECT_EQ(rot, engine::Quaternions::kIdentity);

    // The curve's value equals its distance, so 3 gives an offset of 3, and its slope of 1 tilts
    // forward halfway between z and x.
    const engine::AnimationCurve rising = engine::AnimationCurve::Linear(0, 0, 10, 10);
    TrackSplineWalker::GetCurvePosRot(rising, {}, 3, 10, true, pos, rot);
    EXPECT_FLOAT_EQ(pos.x, 3);
    test::ExpectNear(rot * engine::Vector3(0, 0, 1), glm::normalize(engine::Vector3(1, 0, 1)));
    // Near the end the slope is taken behind; backwards it points the other way.
    TrackSplineWalker::GetCurvePosRot(rising, {}, 9.95f, 10, false, pos, rot);
    test::ExpectNear(rot * engine::Vector3(0, 0, 1), glm::normalize(engine::Vector3(-1, 0, 1)));
}

TEST_F(SplineWalks, TheDebugWalkerFollowsTheTrack) {
    game::TrackRefSpline& first = Straight(10);
    game::TrackRefSpline& second = Straight(20);
    test::Join(first, second);
    TrackSplineWalker& walker = world.Make<TrackSplineWalker>("Walker");
    walker.startSpline = &first;
    walker.startDist = 9;
    // The walker clears this flag itself once it has gone to the start. The frame that does so
    // moves too: 9 plus two frames of 1 is 11, which is 1 into the second spline.
    walker.reset = true;
    walker.speed = 60;  // a metre a frame
    world.Step(2);
    EXPECT_FALSE(walker.reset);
    EXPECT_EQ(walker.currentSpline.Get(), &second);
    EXPECT_NEAR(walker.currentDist, 1, 1e-4f);
    test::ExpectNear(walker.GetTransform().GetPosition(), {0, 0, 11}, 1e-3f);
}

}  // namespace

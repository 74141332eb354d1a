/*
 * Moves spline walkers along a straight track of 100 units and checks their distance, stopping
 * point, offsets, gizmo lines and switch from running to rolling. MakeWalker supplies a walker
 * with its own model, and Initialise sets it on the track with a start, a limit and an optional
 * callback. After that a test advances it by hand through UpdateSplineDistance and
 * UpdatePositions, or lets world.Step do both.
 */
#include "spline/walk/SplineWalkerController.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "spline/SplineTestSupport.h"
#include "spline/walk/ElSnapjawSplineWalker.h"
#include "support/TestWorld.h"
#include "track/piece/TrackRefSpline.h"

using engine::Vector3;
using game::SplineWalkerController;

namespace {

class SplineWalkerControllers : public ::testing::Test {
protected:
    template <class T = SplineWalkerController>
    T& MakeWalker(float speed) {
        T& walker = world.Make<T>("Walker");
        walker.model = &engine::SceneObject::Create("Model")->GetTransform();
        walker.speed = speed;
        return walker;
    }

    test::TestWorld world{{.withSystems = true}};
    // Members are built in the order they are declared, so the world exists before the spline is
    // made in it.
    game::TrackRefSpline& track = test::MakeSpline<game::TrackRefSpline>({{0, 0, 0}, {0, 0, 100}}, 4, "Track");
};

TEST_F(SplineWalkerControllers, WalksToTheLimitThenStays) {
    for (const float speed : {4.0f, -4.0f}) {
        SplineWalkerController& walker = MakeWalker(speed);
        int reached = 0;
        walker.Initialise(&track, 50, 10, [&](SplineWalkerController&) { ++reached; });
        const float sign = speed > 0 ? 1.0f : -1.0f;
        // The values are for the forward run: 54, 58, then 2 of the next 4 units because the limit
        // is 10, then no movement. Backwards they mirror around 50 to 46, 42, 40, 40.
        for (const float expected : {54.0f, 58.0f, 60.0f, 60.0f}) {
            walker.UpdateSplineDistance(1);
            EXPECT_FLOAT_EQ(walker.GetSplineDistance(), 50 + sign * (expected - 50)) << speed;
        }
        // The fourth update starts at the limit, so this also proves that the callback isn't
        // repeated there.
        EXPECT_EQ(reached, 1);
        // Distance travelled has no sign: the backward walker ends at 40 and reports 10 as well.
        EXPECT_FLOAT_EQ(walker.GetTotalDistanceTravelled(), 10);

        walker.UpdatePositions(SplineWalkerController::UpdateFlags::Model);
        const engine::Transform& model = *walker.model;
        EXPECT_NEAR(model.GetPosition().z, 50 + sign * 10, 1e-3f);
        // Walking backwards the model faces backwards.
        test::ExpectNear(model.Forward(), {0, 0, sign});
    }
}

TEST_F(SplineWalkerControllers, OffsetsAndTheCollisionBodyFollowTheSpline) {
    SplineWalkerController& walker = MakeWalker(6);
    walker.offsetPos = {1.5f, 0.5f};
    walker.offsetRot = {0, 90, 0};
    engine::Rigidbody& body = *engine::SceneObject::Create("Body")->AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    walker.collision = &body;
    walker.Initialise(&track, 20, 30, nullptr);
    test::ExpectNear(walker.model->GetPosition(), {1.5f, 0.5f, 20});
    test::ExpectNear(walker.model->Forward(), {1, 0, 0});
    test::ExpectNear(body.GetTransform().GetPosition(), {1.5f, 0.5f, 20});  // placed at once on start

    // Ten frames at speed 6 cover one unit, from 20 to 21, as a frame is a sixtieth of a second.
    world.Step(10);
    EXPECT_NEAR(walker.GetSplineDistance(), 21, 1e-3f);
    EXPECT_NEAR(walker.model->GetPosition().z, 21, 1e-3f);

    const size_t before = engine::Gizmos::GetLines().size();
    walker.DrawGizmos();
    EXPECT_GE(engine::Gizmos::GetLines().size(), before + 2 * 30);
}

TEST_F(SplineWalkerControllers, AWalkerWithoutASplineStaysIdle) {
    SplineWalkerController& walker = MakeWalker(6);
    world.Step(3);
    EXPECT_EQ(walker.GetTotalDistanceTravelled(), 0);
    EXPECT_EQ(walker.model->GetPosition(), Vector3(0));
}

TEST_F(SplineWalkerControllers, TheRunnerRollsOnceItPassesItsThreshold) {
    auto& runner = MakeWalker<game::ElSnapjawSplineWalker>(600);  // ten metres a frame
    runner.Initialise(&track, 0, 90, nullptr);
    // At ten units a frame, a threshold of 15 is passed on the second frame and one of 30 on the
    // fourth, well before the limit of 90.
    EXPECT_GE(runner.GetDistanceChange(), 15);
    EXPECT_LE(runner.GetDistanceChange(), 30);
    using State = game::ElSnapjawSplineWalker::EAnimStates;
    while (runner.GetTotalDistanceTravelled() <= runner.GetDistanceChange()) {
        EXPECT_EQ(runner.GetAnimState(), State::Running);
        world.Step();
    }
    EXPECT_EQ(runner.GetAnimState(), State::Rolling);
}

}  // namespace

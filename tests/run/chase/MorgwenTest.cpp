/*
 * Steps a chasing villain through closing in, pausing, falling back and being called off, and
 * checks her progress, visibility and engine sound. Progress runs from 0 to 1 at one unit per
 * second of scaled time. Asking her to stop only begins the retreat, so she still counts as
 * following until a later frame ends it.
 */
#include "run/chase/Morgwen.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/flow/GameController.h"
#include "support/TestWorld.h"

namespace {

using game::Morgwen;

/// A villain with a sub-object and an engine sound, in Endless; her distance curve is progress x 10 m.
class MorgwenTest : public ::testing::Test {
protected:
    // Every reference the villain uses here is set before the first step, and the state changes to
    // Endless only after that step.
    MorgwenTest() {
        controller = &world.Make<game::GameController>("Game");
        villain = &world.Make<Morgwen>("Morgwen");
        engine::Ref<engine::SceneObject> sub = engine::SceneObject::Create("Sub", &villain->GetSceneObject());
        villain->m_Morgwen = &villain->GetTransform();
        villain->m_MorgwenSub = &sub->GetTransform();
        villain->m_MorgwenDistanceCurve = engine::AnimationCurve{{0, 0, 10, 10}, {1, 10, 10, 10}};
        engineSound = villain->GetSceneObject().AddComponent<engine::AudioSource>().Get();
        villain->m_EngineSound = engineSound;
        villain->m_EngineVolume = 0.5f;
        world.Step();
        controller->SetState(game::GameController::State::Endless);
    }

    // Reads the sub-object's own switch, so the state of its parents does not affect the answer.
    bool SubShown() const { return villain->m_MorgwenSub->GetSceneObject().IsActiveSelf(); }

    test::TestWorld world;
    game::GameController* controller = nullptr;
    Morgwen* villain = nullptr;
    engine::AudioSource* engineSound = nullptr;
};

TEST_F(MorgwenTest, SheClosesInOverTheChaseTimeAndStandsStillWhilePaused) {
    villain->BossFollowPlayer(true);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(villain->MorgwenActive());
    EXPECT_TRUE(SubShown());
    EXPECT_NEAR(villain->ChaseProgress(), 0.5f, 0.02f);

    engine::Time::SetScale(0);
    world.Step(3);
    // Sampled after three frames at scale 0, so the exact comparison below covers only frames that
    // were paused throughout.
    const float paused = villain->ChaseProgress();
    world.StepSeconds(1);
    EXPECT_EQ(villain->ChaseProgress(), paused);
    EXPECT_EQ(engineSound->GetVolume(), 0) << "silent while paused";

    engine::Time::SetScale(1);
    world.StepSeconds(0.6f);
    // Another 0.6 s on top of about 0.5 would give 1.1, so the exact 1 shows that progress is
    // capped.
    EXPECT_EQ(villain->ChaseProgress(), 1);
    EXPECT_FLOAT_EQ(engineSound->GetVolume(), 0.5f);
}

TEST_F(MorgwenTest, ARetreatFromCloseBehindEndsAfterASecondAndHidesHer) {
    villain->MorgwenStartChase();
    // This start skips most of the approach: from 0.8 the following half second would reach 1.3
    // and is capped at 1.
    EXPECT_FLOAT_EQ(villain->ChaseProgress(), 0.8f);
    villain->BossFollowPlayer(true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(villain->ChaseProgress(), 1);

    villain->BossFollowPlayer(false);
    // The retreat takes one second from full progress: 0.9 s leaves her still falling back, and
    // 1.1 s in total is past the end.
    world.StepSeconds(0.9f);
    EXPECT_TRUE(villain->BossFollowPlayer()) << "still falling back";
    EXPECT_TRUE(SubShown());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(villain->BossFollowPlayer());
    EXPECT_FALSE(villain->MorgwenActive());
    EXPECT_FALSE(SubShown());
    EXPECT_EQ(villain->ChaseProgress(), 0);
}

TEST_F(MorgwenTest, AChaseCalledOffBeforeSheMovedEndsOnTheNextFrame) {
    // Started and called off in one frame (a stumble, then a board): she never came closer.
    villain->BossFollowPlayer(true);
    villain->BossFollowPlayer(false);
    // The call without an argument reads the state. She still counts as following here, because
    // the retreat is ended by the frame update and not by the request.
    EXPECT_TRUE(villain->BossFollowPlayer());
    world.Step();
    EXPECT_FALSE(villain->BossFollowPlayer()) << "a second stumble must not find her following";
    EXPECT_FALSE(villain->MorgwenActive());
}

}  // namespace

/*
 * Runs small time-driven components one at a time in a test world and checks what they do to an
 * object, an offset or the time scale. Each frame lasts 1/60 s, so the expected results follow
 * from counting frames against the configured durations. Each test builds its own world, component
 * and target, and no state is meant to pass between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "run/effects/AnimateUVs.h"
#include "run/effects/GenericFlicker.h"
#include "run/effects/GenericMover.h"
#include "run/effects/ParticleAutoDestruct.h"
#include "run/effects/RandomFlash.h"
#include "run/effects/TimedAlternator.h"
#include "run/effects/TweenTime.h"
#include "support/TestWorld.h"

namespace {

// Makes a named object for a component to switch on and off.
engine::Ref<engine::SceneObject> Target(const char* name = "Target") {
    return engine::SceneObject::Create(name);
}

TEST(GenericFlicker, AnOddCountLeavesTheTargetOppositeAfterEachCycle) {
    test::TestWorld world;
    auto& flicker = world.Make<game::GenericFlicker>("Sign");
    flicker._target = Target();
    flicker._flickerDelayTime = 0.5f;
    flicker._flickerToggleTime = 0.05f;
    flicker._flickerToggleCount = 3;
    std::vector<bool> states;
    bool last = true;
    // The 60 frames last one second. The cycle waits 0.5 s and then toggles three times 0.05 s
    // apart, so it is over by about 0.65 s, and the next delay has not run out when the loop ends.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        const bool now = flicker._target->IsActiveSelf();
        // Records changes only, so the list holds the order of the toggles whatever their exact
        // frames.
        if (now != last) states.push_back(now);
        last = now;
    }
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(flicker._target->IsActiveSelf());
}

TEST(RandomFlash, ShowsItsTargetForADurationOnceEveryFewSeconds) {
    test::TestWorld world;
    auto& flash = world.Make<game::RandomFlash>("Lamp");
    flash.target = Target();
    int shownFrames = 0;
    int flashes = 0;
    bool was = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        world.Step();
        const bool shown = flash.target->IsActiveSelf();
        shownFrames += shown;
        // Counts a flash on the frame where the target goes from hidden to shown, so one that
        // lasts several frames counts once.
        flashes += shown && !was;
        was = shown;
    }
    // Over 30 seconds, gaps of one to three seconds give between 10 and 30 flashes, with one more
    // allowed either way for the ends of the run.
    EXPECT_GE(flashes, 30 / 3 - 1);
    EXPECT_LE(flashes, 30 / 1 + 1);
    // The average flash lasts about six frames, which is 0.1 s; the tolerance allows one frame
    // more or less.
    EXPECT_NEAR(static_cast<float>(shownFrames) / static_cast<float>(flashes), 6, 1.01f);
}

TEST(TimedAlternator, ALongFrameAdvancesByEveryWholePeriodAndAPeriodOfZeroStandsStill) {
    test::TestWorld world;
    auto& alternator = world.Make<game::TimedAlternator>("Billboard");
    for (const char* name : {"A", "B", "C"}) alternator.AlternatingSceneObjects.push_back(Target(name));
    alternator.TimePerObject = 0.01f;
    world.Step();  // 1/60 s: one whole period
    EXPECT_TRUE(alternator.AlternatingSceneObjects[0]->IsActiveSelf());
    EXPECT_FALSE(alternator.AlternatingSceneObjects[1]->IsActiveSelf());

    alternator.TimePerObject = 0.008f;
    // The first step left 1/60 - 0.01 = 1/150 s. Adding 1/60 s gives about 0.0233 s, which holds
    // two whole periods of 0.008 s, so B is passed within the same frame.
    world.Step();  // with the 1/150 s left over, two more: B, then C
    EXPECT_TRUE(alternator.AlternatingSceneObjects[2]->IsActiveSelf());
    EXPECT_FALSE(alternator.AlternatingSceneObjects[1]->IsActiveSelf());

    // A period of zero could never use up the elapsed time, so it must leave C showing.
    alternator.TimePerObject = 0;
    world.Step(3);
    EXPECT_TRUE(alternator.AlternatingSceneObjects[2]->IsActiveSelf());
}

TEST(AnimateUVs, TheOffsetWrapsPastOneTextureWidth) {
    test::TestWorld world;
    auto& uvs = world.Make<game::AnimateUVs>("River");
    uvs.speed = {0.6f, -0.6f};
    world.Step(120);
    // Two seconds at 0.6 give 1.2, which wraps to 0.2. The negative direction keeps its sign and
    // wraps to -0.2, not to 0.8.
    EXPECT_NEAR(uvs.Offset().x, 0.2f, 1e-3f);
    EXPECT_NEAR(uvs.Offset().y, -0.2f, 1e-3f);
}

TEST(GenericMover, RepeatsItsCurveEveryPeriodAboutWhereItStarted) {
    test::TestWorld world;
    auto& mover = world.Make<game::GenericMover>("Sign");
    mover.GetTransform().SetLocalPosition({0, 2, 0});
    mover._axis = {0, 1, 0};
    mover._lowerDistance = -1;
    mover._upperDistance = 1;
    mover._movementTime = 1;
    mover._movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    world.StepSeconds(1.25f);
    // After 1.25 periods the curve stands at 0.25, so the offset is -1 + 2 x 0.25 = -0.5 from the
    // starting height of 2.
    EXPECT_NEAR(mover.GetTransform().GetLocalPosition().y, 2 - 1 + 2 * 0.25f, 0.03f);
    mover._movementTime = 0;  // holds still rather than dividing by zero
    world.Step();
    // The height is the start plus the lower distance, 2 - 1, which is the curve's beginning.
    EXPECT_FLOAT_EQ(mover.GetTransform().GetLocalPosition().y, 1);
}

TEST(ParticleAutoDestruct, SwitchesOffOnceNothingIsAliveCheckingEveryHalfSecond) {
    test::TestWorld world({.withSystems = true});
    engine::Ref<engine::SceneObject> effect = engine::SceneObject::Create("Sparks");
    // Kept inactive while it is put together, so that play on awake is already off when the object
    // first becomes active.
    effect->SetActive(false);
    effect->AddComponent<engine::ParticleSystem>()->SetPlayOnAwake(false);
    effect->AddComponent<game::ParticleAutoDestruct>();
    effect->SetActive(true);
    // Nothing is alive from the start, but the first check is due at 0.5 s: 0.45 s is just before
    // it and 0.55 s just after.
    world.StepSeconds(0.45f);
    EXPECT_TRUE(effect->IsActiveSelf());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(effect->IsActiveSelf());
}

TEST(TweenTime, BringsTheTimeScaleBackOverItsDurationOnRealTime) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> panel = engine::SceneObject::Create("Resume");
    engine::Time::SetScale(0);
    world.Step();
    game::TweenTime& tween = game::TweenTime::Begin(*panel, 1, 1);
    // The time scale starts at 0, so a tween that counted scaled time would never move.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(engine::Time::Scale(), 0.5f, 0.05f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(tween.IsEnabled());
}

}  // namespace

/*
 * Runs the player controller frame by frame on a small test track and checks its movement,
 * collisions, powers, score, sounds and camera. The base fixture builds the rig and starts a run
 * at a fixed speed; the derived fixtures add a pickup manager, a model with clips and sounds, or a
 * camera rig. Tests act through injected keys, boxes placed on the track and contacts handed
 * straight to the controller, then step the world and read the controller's fields. At 10 m/s a
 * box's distance also sets when it is met, so the waits and the positions belong together.
 */
#include "run/player/VrokController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/UISystem.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/animation/AnimationManager.h"
#include "run/audio/AudioPoolManager.h"
#include "run/camera/CameraBehaviour.h"
#include "run/camera/CameraController.h"
#include "run/camera/CameraPlayerView.h"
#include "run/flow/GameController.h"
#include "run/input/SwipeInterpreter.h"
#include "run/pickups/PickupManager.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"
#include "trackobjects/trigger/RespawnTriggerTrackView.h"

namespace {

using game::GameController;
using game::VrokController;
using Layers = GameController::GameLayers;
using Prefix = VrokController::eAnimationPrefix;
using PlayerState = VrokController::eState;
using engine::KeyCode;

// Thirty steps make half a second, so a frame at 10 m/s covers about 0.167 m. Expected values are
// written in terms of this constant, and many tolerances are one or one and a half frames, because
// an event can fall on either side of a step.
constexpr float kFrame = test::TestWorld::kFrame;
constexpr int kObstacle = static_cast<int>(Layers::Obstacle);
constexpr int kTrack = static_cast<int>(Layers::Track);
constexpr int kTriggers = static_cast<int>(Layers::Triggers);

/// A player on a small straight track: three lanes between two side walls, in a live run at a steady 10 m/s.
/// The rig is the scene's: a root with the model below it, and separate collision, floor and teleport transforms.
class VrokControllerTest : public ::testing::Test {
protected:
    // The player and its rig exist before the first step, and the speed override is set before the
    // run starts, so the first running frame already moves at kSpeed. The position is set back to
    // the origin before NewGame. The closing step means that a test begins one frame into the run,
    // at z = 10 * kFrame, and not at zero.
    VrokControllerTest() {
        engine::UISystem::Of(*world).SetScreenSize({1280, 720});
        world.Make<game::User>("Store");
        game = &world.Make<GameController>("Game");
        world.Make<game::SwipeInterpreter>("Input");
        player = &MakePlayer();
        world.Step();
        player->m_DebugVelocityOverride = kSpeed;
        game->tutorialComplete(true);
        game->MainMenu();
        player->SetPositionAndOrientation(glm::vec3(0));
        player->NewGame();
        game->GameIntro();
        game->StartEndless();
        world.Step();
    }

    // Builds by hand what the scene would supply. The controller's transforms and curves are
    // filled in here, before the fixture's first step, so a test that needs another curve replaces
    // the field afterwards.
    VrokController& MakePlayer() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Player");
        VrokController& controller = *object->AddComponent<VrokController>();
        // Without a parent the reference is null and the object becomes a root of its own. That is
        // how the collision, floor and teleport transforms stay apart from the model's chain of
        // Root, Vrok and Animation.
        const auto child = [](std::string_view name, engine::SceneObject* parent = nullptr) {
            return engine::Ref<engine::Transform>(
                &engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(parent))->GetTransform());
        };
        controller.m_VrokTransformRoot = child("Root");
        controller.m_VrokTransform = child("Vrok", &controller.m_VrokTransformRoot->GetSceneObject());
        controller.m_VrokAnimationTransform = child("Animation", &controller.m_VrokTransform->GetSceneObject());
        controller.m_VrokCollisionTransform = child("Collision");
        controller.m_FloorTransform = child("Floor");
        controller.m_VrokTransformTeleport = child("Teleport");
        // A straight curve makes the sideways place proportional to the time spent, so a test can
        // work out a position in mid-change: half the time is half of the 3 m between lanes.
        controller.m_LaneChangePositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        controller.m_SwitchLaneVelocityCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The curve ends at 0.2 and not at 1, so a time scale of 1 after a slow motion shows that
        // the controller restored it and did not merely reach the curve's end.
        controller.m_SlowCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
        controller.m_SkyCoins_Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        return controller;
    }

    /// A box whose lowest face sits at `bottom`, `size` across, starting `z` metres down the track.
    engine::BoxCollider& Box(std::string_view name, int layer, std::string_view tag, glm::vec3 size, float x,
                             float bottom, float z) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
        object->SetLayer(layer);
        object->SetTag(tag);
        // The transform marks the box's centre, hence the half sizes. A size of {2, 1, 60} with
        // bottom 0 and z 4.5 puts the centre at height 0.5 and z 34.5; the box then reaches from
        // 4.5 to 64.5 m and its top is at 1 m.
        object->GetTransform().SetPosition({x, bottom + size.y / 2, z + size.z / 2});
        engine::BoxCollider& box = *object->AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// The side walls that bound the three lanes at x = -3, 0 and 3.
    void SideWalls() {
        // The walls are 1 m wide round x = -5 and 5, so their inner faces stand at -4.5 and 4.5,
        // 1.5 m beyond the outer lanes. They run from z = -10 to 390, which at 10 m/s is about 39
        // s of track.
        Box("WallLeft", kObstacle, "Obstacle", {1, 8, 400}, -5, 0, -10);
        Box("WallRight", kObstacle, "Obstacle", {1, 8, 400}, 5, 0, -10);
    }

    // A press costs one frame of the run, which a test has to count in its timing. The release is
    // injected after that step and gets no step of its own, so two presses in a row are one frame
    // apart.
    void Press(KeyCode key) {
        input.InjectKey(key, true);
        world.Step();
        input.InjectKey(key, false);
    }

    // Both helpers read the controller's own state and not a transform: the side from the lane
    // position, the height from m_VrokPos.
    float X() const { return player->m_InterpolatedLanePosition.x; }
    float Height() const { return player->m_VrokPos.y; }

    /// Steps until the player is back on the ground or `limit` seconds pass; returns the seconds taken.
    float StepUntilLanded(float limit = 3) {
        // The world steps at least once, even when the player already stands on the ground.
        // Running into the limit is not reported as a failure, so a caller has to check the
        // landing through what follows. The frame spent in Press is not part of the returned time.
        float seconds = 0;
        do {
            world.Step();
            seconds += kFrame;
        } while (!player->m_OnGround && seconds < limit);
        return seconds;
    }

    // Ten metres a second turns distances into times at a glance: a box 3 m down the track is met
    // after roughly 0.3 s.
    static constexpr float kSpeed = 10;
    // Members are initialised in the order they are declared, so the world has to come before the
    // input that attaches to it, and both are ready when the constructor's body runs.
    test::TestWorld world{test::TestWorld::Options{.withSystems = true}};
    engine::Input& input = engine::Input::Attach(*world);
    GameController* game = nullptr;
    VrokController* player = nullptr;
};

TEST_F(VrokControllerTest, ARunStartsRunningOnFootAtTheStartOfTheTrack) {
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_TRUE(player->GameRunning());
    EXPECT_EQ(player->AnimationPrefix(), Prefix::OnFoot);
    EXPECT_FLOAT_EQ(Height(), 0);
    // The fixture's constructor has already run one frame of the run, which accounts for this
    // single step of travel.
    EXPECT_NEAR(player->m_InterpolatedLanePosition.z, kSpeed * kFrame, 1e-4f);
    // The model, the collision and the floor transforms follow the lane.
    world.Step(30);
    const glm::vec3 lane = player->m_InterpolatedLanePosition;
    EXPECT_NEAR(player->m_VrokTransform->GetPosition().z, lane.z, 1e-4f);
    EXPECT_NEAR(player->m_FloorTransform->GetPosition().z, lane.z, 1e-4f);
    // The collision transform is allowed to stand one frame of travel away from the lane, while
    // the model and the floor have to match it.
    EXPECT_NEAR(player->m_VrokCollisionTransform->GetPosition().z, lane.z, kSpeed * kFrame + 1e-4f);
}

TEST_F(VrokControllerTest, ASwipeChangesLaneInTheGroundTimeAndASwipeBackUndoesIt) {
    // At the lowest normalised speed a change on the ground takes 0.3 s.
    player->m_CurrentVelocity = player->m_MinVelocity;
    EXPECT_FLOAT_EQ(player->SwitchLaneSpeed(), 0.3f);
    Press(KeyCode::Left);
    EXPECT_TRUE(player->m_LaneChanging);
    // With the frame of the press about 0.167 s of the 0.3 s have gone, so the straight curve
    // gives a place near -1.67. The tolerance of 0.2 round the halfway point takes in that extra
    // frame.
    world.StepSeconds(0.15f);
    EXPECT_NEAR(X(), -1.5f, 0.2f);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(player->m_LaneChanging);
    EXPECT_FLOAT_EQ(X(), -3);

    // Halfway to the right lane, a swipe left heads back, taking the time already spent.
    Press(KeyCode::Right);
    world.StepSeconds(0.1f);
    const float reached = X();
    // About 0.117 s into the change the player is near -3 + 3 * 0.39 = -1.83. Undoing it takes as
    // long as was spent, so 0.13 s is enough for the way back, where a full change of 0.3 s would
    // still be running.
    EXPECT_GT(reached, -2.2f);
    Press(KeyCode::Left);
    world.StepSeconds(0.13f);
    EXPECT_FALSE(player->m_LaneChanging);
    EXPECT_FLOAT_EQ(X(), -3);
}

// The second swipe arrives one frame into the first change and is kept for afterwards instead of
// being lost. No side walls are built here, so nothing stops the player at the outer lane and two
// changes of 3 m reach -6. Under Invert the left key then moves the player right, from -6 to -3.
TEST_F(VrokControllerTest, TwoSwipesInOneChangeMakeTwoChangesAndInvertSwapsTheSides) {
    Press(KeyCode::Left);
    Press(KeyCode::Left);
    world.StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(X(), -6);

    player->ControlState(VrokController::eControlState::Invert);
    Press(KeyCode::Left);
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(), -3);
}

TEST_F(VrokControllerTest, AChangeTowardASideWallBouncesBackToTheLaneItLeft) {
    SideWalls();
    // Straight, and easing out as the scene's curve does: the clock matches the place reached either way, so the
    // player never carries on past the wall before heading back.
    const engine::AnimationCurve curves[] = {engine::AnimationCurve::Linear(0, 0, 1, 1),
                                             engine::AnimationCurve{{0, 0, 1.8f, 1.8f}, {1, 1, 0, 0}}};
    // A pass has to end back in the centre lane, because the next one asserts that a single swipe
    // left arrives at exactly -3. The closing swipe right does that.
    for (const engine::AnimationCurve& curve : curves) {
        player->m_LaneChangePositionCurve = curve;
        Press(KeyCode::Left);
        world.StepSeconds(0.4f);
        ASSERT_FLOAT_EQ(X(), -3);
        Press(KeyCode::Left);
        // The bounce is over by the time the final place is read, so the leftmost point has to be
        // tracked frame by frame. Forty frames, about 0.67 s, give the player time to go out and
        // come back.
        float furthest = 0;
        for (int frame = 0; frame < 40; ++frame) {
            world.Step();
            furthest = std::min(furthest, X());
        }
        EXPECT_FLOAT_EQ(X(), -3);
        EXPECT_GE(furthest, -4.5f + 0.5f - 0.35f - 1e-3f) << "held 0.35 m off the wall's face";
        EXPECT_EQ(player->VrokState(), PlayerState::Running) << "a wall met in a change is a bounce, not a hit";
        Press(KeyCode::Right);
        world.StepSeconds(3);  // past the villain's chase, which a second stumble would end the run for
    }
}

// The tag makes this wall one to ride where the plain obstacle walls bounce the player back. The
// box is 1 m wide round x = -5 and 3 m high, so its face is at -4.5 and its centre at a height of
// 1.5. That gives a hold at x = -4.15 and a height of 0.85.
TEST_F(VrokControllerTest, ARideableWallHoldsThePlayerBesideItUntilAJump) {
    Box("Ridge", kObstacle, "Trigger_WallGrind", {1, 3, 400}, -5, 0, -10);
    Press(KeyCode::Left);
    world.StepSeconds(0.4f);
    Press(KeyCode::Left);
    world.StepSeconds(0.5f);
    ASSERT_TRUE(player->m_WallGrindState);
    EXPECT_NEAR(X(), -4.5f + 0.35f, 1e-4f) << "0.35 m from the wall";
    EXPECT_NEAR(Height(), 1.5f - 0.65f, 1e-4f) << "at the wall's height less the ride offset";
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    Press(KeyCode::Up);
    // The ride ends in the same frame as the jump press. The return to the lane is checked half a
    // second later, while a normal jump of 0.9 s would still be in the air, so it does not wait
    // for a landing.
    EXPECT_FALSE(player->m_WallGrindState);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -3) << "back in the lane it left";
}

TEST_F(VrokControllerTest, KnockersForceTheLaneAndIgnoreSwipes) {
    player->PipeLaneTrigger("Knocker_Left");
    Press(KeyCode::Right);  // ignored while the knocker drives
    world.Step(3);
    ASSERT_TRUE(player->m_LaneChanging);
    // A second knocker to the left during the change sends the player one lane further.
    player->PipeLaneTrigger("Knocker_Left");
    world.StepSeconds(0.8f);
    // Two pushes of one lane each lead from 0 to -6. A swipe right that had been kept for later
    // would have brought the player back a lane.
    EXPECT_FLOAT_EQ(X(), -6);
    EXPECT_FALSE(player->m_KnockerActive);
    player->PipeLaneTrigger("Knocker_Sign");
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(), -6) << "other names only hold the controls";
}

TEST_F(VrokControllerTest, AKnockerOnTheSameWayBesideAWallKeepsTheChangeMeasurable) {
    // A rideable wall whose face stands just past the left lane, and a thin probe: the wall comes within reach
    // as a change into that lane ends.
    Box("Ridge", kObstacle, "Trigger_WallGrind", {1, 3, 400}, -3.6f, 0, -10);
    player->m_LaneChangeRadius = 0.05f;
    player->PipeLaneTrigger("Knocker_Left");
    world.Step();
    ASSERT_TRUE(player->m_LaneChanging);
    // The second push makes the lane left the lane aimed at.
    player->PipeLaneTrigger("Knocker_Left");
    // When the lane left and the lane aimed at are the same, the way between them is zero, and a
    // progress found by dividing by it would be infinite or not a number. Such a value spreads
    // through later sums, so both the place and the progress are checked after each step.
    for (int frame = 0; frame < 40; ++frame) {
        world.Step();
        ASSERT_TRUE(std::isfinite(X())) << "frame " << frame;
        ASSERT_TRUE(std::isfinite(player->m_LaneSwitchingProgress)) << "frame " << frame;
    }
    EXPECT_FALSE(player->m_LaneChanging) << "the change ends";
}

TEST_F(VrokControllerTest, AJumpFromFlatGroundPeaksNearThreeMetresAndLandsAfterNineTenthsOfASecond) {
    Press(KeyCode::Up);
    float peak = 0;
    float peakTime = 0;
    // The press has already run the first frame of the jump, so the count starts at one frame and
    // not at zero. If the player stayed in the air, the loop would stop at 2 s and the check for
    // 0.90 s would fail.
    float seconds = kFrame;
    while (!player->m_OnGround && seconds < 2) {
        if (Height() > peak) {
            peak = Height();
            peakTime = seconds;
        }
        world.Step();
        seconds += kFrame;
    }
    EXPECT_NEAR(peak, 2.99f, 0.01f);
    EXPECT_NEAR(peakTime, 0.45f, 1.5f * kFrame);
    EXPECT_NEAR(seconds, 0.90f, 1.5f * kFrame);
    EXPECT_FLOAT_EQ(Height(), 0);
}

TEST_F(VrokControllerTest, AJumpSwipedWhileFallingIsKeptAndOneSwipedWhileRisingIsDropped) {
    Press(KeyCode::Up);
    world.StepSeconds(0.1f);
    Press(KeyCode::Up);  // rising: dropped
    // With the two presses about 0.73 s have passed since take-off. A plain jump peaks at 0.45 s
    // and lands at 0.90 s, so the next press falls within the descent.
    world.StepSeconds(0.6f);
    ASSERT_TRUE(player->m_Decending);
    Press(KeyCode::Up);  // falling: kept until the landing
    StepUntilLanded();
    world.Step(3);
    EXPECT_FALSE(player->m_OnGround) << "the kept jump takes off on landing";
    EXPECT_FALSE(player->m_BufferedJumping);
}

TEST_F(VrokControllerTest, ALandingOnAPlatformStandsOnItsTopRatherThanHoveringAboveIt) {
    // The sweep reaches 0.02 m below the feet: with a radius more, the player would settle up to 0.3 m high.
    Box("Platform", kObstacle, "Obstacle", {2, 1, 60}, 0, 0, 4.5f);
    Press(KeyCode::Up);
    StepUntilLanded();
    ASSERT_EQ(player->VrokState(), PlayerState::Running) << "cleared the platform's front";
    EXPECT_GE(Height(), 1);
    EXPECT_LE(Height(), 1.02f);
    // Jumping again from the platform lands on it again, just as close.
    world.Step(5);
    Press(KeyCode::Up);
    StepUntilLanded();
    EXPECT_GE(Height(), 1);
    EXPECT_LE(Height(), 1.02f);
    EXPECT_EQ(player->VrokState(), PlayerState::Running) << "standing on an obstacle's top is no hit";
}

TEST_F(VrokControllerTest, ARampLiftsThePlayerAndItsEndDropsItWithAGraceToJump) {
    // A Track-layer ramp: 6 m long, rising 1.5 m, then a flat top that ends 4 m later.
    engine::BoxCollider& ramp = Box("Ramp", kTrack, "Untagged", {3, 0.2f, 6.2f}, 0, 0, 3);
    // This replaces the place Box chose. Tilted by 14.04 degrees, the 6.2 m slab runs from about z
    // = 3 to 9 and rises 6.2 * sin(14.04) = 1.5 m. A centre height of 0.65 plus half the slab's
    // thickness brings its upper face from the road to 1.5 m, level with the flat top that begins
    // at 9 m.
    ramp.GetTransform().SetPosition({0, 0.65f, 6});
    ramp.GetTransform().SetLocalRotation(engine::Quaternions::Euler(-14.04f, 0, 0));
    Box("RampTop", kTrack, "Untagged", {3, 1.5f, 4}, 0, 0, 9);
    // At about z = 10.7 the player has left the slope and stands on the flat top, which ends at 13
    // m. The loop below therefore has some 14 frames to run before the drop, well within its limit
    // of 60.
    world.StepSeconds(1.05f);
    EXPECT_GT(Height(), 1.2f) << "climbing with the ramp";
    EXPECT_TRUE(player->m_OnGround);
    for (int frame = 0; frame < 60 && player->m_OnGround; ++frame) world.Step();
    ASSERT_FALSE(player->m_OnGround) << "off the end";
    ASSERT_TRUE(player->m_Decending);
    // Walking off an edge starts the grace time without a jump. It is compared in the frame of the
    // drop, hence the tolerance of one and a half frames.
    EXPECT_NEAR(player->m_JumpGraceTimer, player->m_JumpGraceTime, 1.5f * kFrame);
    Press(KeyCode::Up);
    EXPECT_GT(player->m_JumpVelocity, player->m_GravityScale) << "the grace time still allows a jump";
}

TEST_F(VrokControllerTest, ADuckLowersTheCapsuleUnderABarAndLastsItsTime) {
    // The bar hangs from 0.7 to 2.2 m above the road between z = 3 and 3.5. Ducking from the first
    // frames, the player passes it about 0.28 to 0.33 s later, inside the 0.42 s a duck lasts. The
    // checks at 0.4 and 0.45 s enclose that time from both sides.
    Box("Bar", kObstacle, "Obstacle", {3, 1.5f, 0.5f}, 0, 0.7f, 3);
    Press(KeyCode::Down);
    EXPECT_TRUE(player->GetDuckingState());
    world.StepSeconds(0.4f);
    EXPECT_TRUE(player->GetDuckingState());
    world.StepSeconds(0.05f);
    EXPECT_FALSE(player->GetDuckingState()) << "a duck lasts 0.42 s";
    EXPECT_EQ(player->VrokState(), PlayerState::Running) << "the bar was passed ducking";

    Box("Bar2", kObstacle, "Obstacle", {3, 1.5f, 0.5f}, 0, 0.7f, 10);
    // The player is near z = 4.8 when the duck has ended, so 0.7 s carries it past the second bar
    // at 10 m with no key pressed.
    world.StepSeconds(0.7f);
    EXPECT_NE(player->VrokState(), PlayerState::Running) << "standing, the same bar hits";
}

TEST_F(VrokControllerTest, ASlamInTheAirDropsAtOnceAndLandsInADuck) {
    Press(KeyCode::Up);
    world.StepSeconds(0.3f);
    // The chase is started by hand so that its timer is above zero and the reset by the slam can
    // be seen. The run's opening chase lasts 0.5 s and would be nearly over here.
    player->StartMorgwenChase();
    Press(KeyCode::Down);
    EXPECT_TRUE(player->m_SlammingState);
    // A slam ends the coin jump on the player whether or not one runs, and with it the villain's chase.
    EXPECT_FALSE(player->m_CoinJumpState);
    EXPECT_FLOAT_EQ(player->m_MorgwenCooldownTimer, 0);
    // At G from the first frame: no faster.
    for (int frame = 0; frame < 2; ++frame) {
        const float before = Height();
        // Both measured frames have to be well clear of the road, since a landing would cut the
        // drop short and spoil the comparison. Equal drops in both frames show a constant falling
        // speed from the start, with no build-up.
        ASSERT_GT(before, 1.0f);
        world.Step();
        EXPECT_NEAR(before - Height(), player->m_GravityScale * kFrame, 1e-4f) << "frame " << frame;
    }
    const float seconds = StepUntilLanded();
    EXPECT_LT(seconds, 0.2f);
    EXPECT_FALSE(player->m_SlammingState);
    EXPECT_TRUE(player->GetDuckingState());
}

TEST_F(VrokControllerTest, AnObstacleOnFootIsFatalTwoFramesLaterTheRunEnds) {
    Box("Car", kObstacle, "ObstacleTrain", {2, 2, 3}, 0, 0, 3);
    // The loop stops on the first frame that is no longer Running, so the short Damaged state can
    // be examined before it turns into Stopped. The bound of 30 frames is 5 m of travel, enough to
    // reach the car at 3 m.
    for (int frame = 0; frame < 30 && player->VrokState() == PlayerState::Running; ++frame) world.Step();
    ASSERT_EQ(player->VrokState(), PlayerState::Damaged);
    // The tag decides the kind of damage: ObstacleTrain gives Trample, while a plain Obstacle ends
    // the run with Generic in the stumble test below.
    EXPECT_EQ(player->m_DamageState, VrokController::eDamageState::Trample);
    EXPECT_EQ(player->DamageCollider()->GetName(), "Car");
    world.Step(3);
    EXPECT_EQ(player->VrokState(), PlayerState::Stopped);
    EXPECT_EQ(game->state(), GameController::State::Death);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);

    // A revive returns to the run at a quarter of the target speed.
    player->m_DebugVelocityOverride = -1;
    player->m_CurrentVelocity = 16;
    game->SaveMeResume();
    player->SaveMeResumeGame();
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_FLOAT_EQ(player->DrivingVelocity(), 4);
}

TEST_F(VrokControllerTest, AStumbleInALaneChangeSlowsAndStartsTheChaseAndASecondOneIsFatal) {
    // The villain's opening chase lasts 0.5 s; a stumble within it would be fatal.
    world.StepSeconds(0.6f);
    ASSERT_LE(player->m_MorgwenCooldownTimer, 0);
    // The crate stands 100 m down the track, out of reach during the test. Its collider is handed
    // to the controller directly, which fixes the exact frame of the contact.
    engine::BoxCollider& crate = Box("Crate", kObstacle, "Obstacle", {1, 2, 1}, -3, 0, 100);
    const engine::Ref<engine::Collider> contact(&crate);
    Press(KeyCode::Left);
    world.Step(3);
    ASSERT_TRUE(player->m_LaneChanging);
    const float speed = player->DrivingVelocity();
    // Speed and factor are read before the contact, because the expected result is the old speed
    // times this factor. It is 1.4 less the progress as a share of the change's time, so it drops
    // below 1 once that share is above 0.4; a share of 0.7 would leave 70 percent of the speed.
    const float factor = 1.4f - player->m_LaneSwitchingProgress / player->SwitchLaneSpeed();
    player->OnTriggerEnterInternal(contact);
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_FLOAT_EQ(player->DrivingVelocity(), speed * factor) << "a glance early in the change slows";
    EXPECT_LT(factor, 1);
    EXPECT_GT(player->m_MorgwenCooldownTimer, 0) << "and the villain gives chase";

    // While the villain follows, a second stumble on foot ends the run.
    player->OnTriggerEnterInternal(contact);
    EXPECT_EQ(player->VrokState(), PlayerState::Damaged);
    EXPECT_EQ(player->m_DamageState, VrokController::eDamageState::Generic);
}

TEST_F(VrokControllerTest, AnObstacleMetInTheAirDuringAChangeEndsNothingButTheChase) {
    world.StepSeconds(0.6f);
    engine::BoxCollider& crate = Box("Crate", kObstacle, "Obstacle", {1, 2, 1}, -3, 0, 100);
    Press(KeyCode::Up);
    world.Step(5);
    Press(KeyCode::Left);
    world.Step();
    // The wait at the start outlasts the 0.5 s opening chase, so the contact is a first stumble,
    // and the timer above zero afterwards comes from it. The player is in the air and in a lane
    // change at once here, six frames after take-off.
    player->OnTriggerEnterInternal(engine::Ref<engine::Collider>(&crate));
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_GT(player->m_MorgwenCooldownTimer, 0);
}

TEST_F(VrokControllerTest, OnABoardAnObstacleCostsTheBoardAndAnUnknownOneARecoveryToo) {
    // This fixture has no pickup manager, so the message that puts the player on the board is sent
    // straight to its object.
    player->GetSceneObject().SendMessage("PickupCallback_Skateboard", true);
    ASSERT_EQ(player->AnimationPrefix(), Prefix::Board);
    Box("Barrier", kObstacle, "Obstacle", {2, 2, 0.5f}, 0, 0, 3);
    world.StepSeconds(0.5f);
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_FALSE(player->UsingSkateboard());
    EXPECT_EQ(player->AnimationPrefix(), Prefix::OnFoot);

    player->GetSceneObject().SendMessage("PickupCallback_Skateboard", true);
    // The tag matches no known kind of obstacle. The board is lost as before, but a recovery
    // follows too, which stops time for a moment; the wait has to cover that stop as well as the
    // way to the sign, or the scale would not be back at 1.
    Box("Sign", kObstacle, "ObstacleSomethingNew", {2, 2, 0.5f}, 0, 0, 10);
    world.StepSeconds(0.6f);
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_FALSE(player->UsingSkateboard());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1) << "the recovery's stop has ended";
}

TEST_F(VrokControllerTest, ARecoveryStopsTimeForItsRealTimeAndGivesImmunity) {
    player->StartVrokRecovery();
    world.Step();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);
    const float z = player->m_InterpolatedLanePosition.z;
    // The stop is still on after this tenth of a second and over after the next, so it lasts
    // between 0.1 and 0.2 s. It has to be counted in real time, as scaled time stands still at a
    // scale of 0 and would not end it.
    world.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);
    EXPECT_FLOAT_EQ(player->m_InterpolatedLanePosition.z, z) << "nothing advances while time stands";
    world.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    // Within the immunity an obstacle does not count.
    player->m_RecoveryTime = 0.1f;
    engine::BoxCollider& rock = Box("Rock", kObstacle, "Obstacle", {1, 1, 1}, 0, 0, 50);
    player->TriggeObstacle(engine::Ref<engine::Collider>(&rock));
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
}

TEST_F(VrokControllerTest, SlowMotionThatIsNotRunningLeavesAnotherTimeScaleAlone) {
    engine::Time::SetScale(0.5f);
    world.Step(3);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
    // While it runs it follows its curve and ends at 1.
    player->SlowDownTime(0.5f);
    world.Step(2);
    EXPECT_LT(engine::Time::Scale(), 1);
    // Slow motion of 0.5 s is over within these steps although the scale was lowered all along, so
    // its length is not stretched by its own slowing. A remaining time of zero then marks it as
    // not running, the case in which the controller leaves the scale alone.
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    EXPECT_FLOAT_EQ(player->SlowDownTime(), 0);
}

TEST_F(VrokControllerTest, InTheTutorialAnObstacleRespawnsThePlayerAtTheLastRespawnPoint) {
    player->m_TutorialState = true;
    // The zone spans z = 1 to 2 and is passed before the log at 5, so a point is recorded by the
    // time of the hit. Without the crash 0.6 s would carry the player past 6 m; a z below 5 shows
    // it was put back.
    engine::BoxCollider& zone = Box("Respawn", static_cast<int>(Layers::RespawnZones), "Untagged", {3, 3, 1}, 0, 0, 1);
    zone.SetTrigger(true);
    zone.GetSceneObject().AddComponent<game::RespawnTriggerTrackView>();
    Box("Log", kObstacle, "Obstacle", {2, 2, 1}, 0, 0, 5);
    world.StepSeconds(0.6f);
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_LT(player->m_InterpolatedLanePosition.z, 5) << "put back to the respawn zone";
    EXPECT_TRUE(player->HasRespawnPoint());
}

TEST_F(VrokControllerTest, ARespawnZoneWithoutItsViewRecordsNothing) {
    engine::BoxCollider& zone = Box("Respawn", static_cast<int>(Layers::RespawnZones), "Untagged", {3, 3, 1}, 0, 0, 1);
    zone.SetTrigger(true);
    // A collider whose object has no RespawnTriggerTrackView is refused, while a null one is
    // accepted and records a point. The two cases must not be merged into one early return.
    player->TriggerRespawn(engine::Ref<engine::Collider>(&zone));
    EXPECT_FALSE(player->HasRespawnPoint());
    player->TriggerRespawn({});
    EXPECT_TRUE(player->HasRespawnPoint()) << "with no collider at all the point is the origin";
}

TEST_F(VrokControllerTest, ATouchCountsOnceForAsLongAsItLastsAndAgainAfterAMiss) {
    // Hidden routes never hurt and count each new touch.
    Box("Hidden1", kObstacle, "ObstacleNoKill", {2, 2, 2}, 0, 0, 2);
    Box("Hidden2", kObstacle, "ObstacleNoKill", {2, 2, 2}, 0, 0, 6);
    world.StepSeconds(1);
    int32_t hidden = 0;
    game::SaveStore::Get("Stat_Hidden", hidden);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
}

TEST_F(VrokControllerTest, TriggersTurnTheTutorialOffAndStretchADuck) {
    player->m_TutorialState = true;
    // The distance is given a value so that its reset to zero by the trigger can be seen.
    player->m_Distance = 12;
    engine::BoxCollider& end = Box("Tutorial_End(Clone)", kTriggers, "Trigger_Tutorial", {1, 1, 1}, 0, 0, 80);
    player->OnTriggerEnterInternal(engine::Ref<engine::Collider>(&end));
    EXPECT_FALSE(player->IsTutorialState());
    EXPECT_FLOAT_EQ(player->Distance(), 0);
    EXPECT_TRUE(game->tutorialComplete());

    player->DuckingState(true);
    // The time left is cut to 0.1 s so that the gate has something to stretch; the trigger raises
    // it to 0.2 s.
    player->m_DuckingTimer = 0.1f;
    engine::BoxCollider& gate = Box("DuckEnter", kTriggers, "Trigger_Duck", {1, 1, 1}, 0, 0, 90);
    player->OnTriggerEnterInternal(engine::Ref<engine::Collider>(&gate));
    EXPECT_FLOAT_EQ(player->m_DuckingTimer, 0.2f);
    EXPECT_TRUE(player->m_DuckView);
}

TEST_F(VrokControllerTest, AGrindComboCountsEachNewRailGroupOnce) {
    player->GetSceneObject().SendMessage("PickupCallback_Skateboard", true);
    // Rails 0.5 m high with a metre of road between them; the third is back in the first group.
    Box("Grind:A", kObstacle, "ObstacleGrindRail", {0.4f, 0.5f, 3}, 0, 0, 2);
    Box("Grind:B", kObstacle, "ObstacleGrindRail", {0.4f, 0.5f, 3}, 0, 0, 6);
    Box("Grind:A", kObstacle, "ObstacleGrindRail", {0.4f, 0.5f, 3}, 0, 0, 10);
    Box("Grind:C", kObstacle, "ObstacleGrindRail", {0.4f, 0.5f, 3}, 0, 0, 14);
    // At about z = 4.7 the player is still on the first rail, which covers 2 to 5 m. The next 1.3
    // s lead over the other three and end near 17.7 m, just past the last rail, where the manual
    // keeps the combo alive.
    world.StepSeconds(0.45f);
    ASSERT_TRUE(player->m_GrindState);
    EXPECT_EQ(player->AnimationPrefix(), Prefix::Grind);
    EXPECT_EQ(player->m_GrindRailCombo, 1);
    world.StepSeconds(1.3f);
    // A group counts again when another one has come in between, so the second A scores. Rails are
    // told apart by their object names.
    EXPECT_EQ(player->m_GrindRailCombo, 4) << "A, B, A again and C";
    EXPECT_EQ(player->GrindComboSessionMax(), 4);
    // The sub-score is the combo times the metres on the rail (from 1) times the base multiplier.
    player->m_GrindDistance = 2.5f;
    EXPECT_EQ(player->SubGrindComboScore(), 4 * 5);
    // Off the rails the manual runs out after 0.5 s and ends the combo.
    world.StepSeconds(1.0f);
    EXPECT_FALSE(player->m_GrindState);
    EXPECT_EQ(player->AnimationPrefix(), Prefix::Board);
}

TEST_F(VrokControllerTest, WhilePausedTheModelIsPlacedButNothingAdvances) {
    world.Step(10);
    const float z = player->m_InterpolatedLanePosition.z;
    const float distance = player->Distance();
    engine::Time::SetScale(0);
    // A swipe made during the pause is dropped and not kept for later, which the buffer check
    // below confirms. Were it kept, the player would change lane as soon as time went on.
    Press(KeyCode::Left);
    world.Step(10);
    EXPECT_FLOAT_EQ(player->m_InterpolatedLanePosition.z, z);
    EXPECT_FLOAT_EQ(player->Distance(), distance);
    EXPECT_FALSE(player->m_LaneChanging);
    EXPECT_EQ(player->m_BufferedLaneSwitch, 0);
    // The scale is set through a static call and not on this world, so the test puts it back
    // before it ends.
    engine::Time::SetScale(1);
}

TEST_F(VrokControllerTest, NoInputInAnyOrderThrowsSticksTheTimeScaleOrLeavesTheTrack) {
    SideWalls();
    // The fixed seed gives the same keys and waits in each run, so a failure can be repeated.
    engine::Random random(7);
    const KeyCode keys[] = {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Space};
    int revives = 0;
    for (int press = 0; press < 300; ++press) {
        if (game->state() == GameController::State::Death) {
            ++revives;
            // The game has to leave its death state before the player resumes. The recovery comes
            // last and gives immunity, so the obstacle that ended the run does not end it again on
            // the next frame.
            game->SaveMeResume();
            player->SaveMeResumeGame();
            player->StartVrokRecovery();
        }
        // The array has five keys, 0 to 4, so the range's upper bound has to be exclusive. The
        // waits of 0 to 5 frames let swipes land inside jumps, ducks and lane changes still under
        // way.
        Press(keys[random.Range(0, 5)]);
        world.Step(random.Range(0, 6));
        // Between the side walls' faces, at least half a body's width from each.
        ASSERT_GE(X(), -4.5f + 0.35f - 1e-3f);
        ASSERT_LE(X(), 4.5f - 0.35f + 1e-3f);
        ASSERT_GE(Height(), 0);
    }
    // A recovery's stop is over within 0.2 s of real time, so half a second lets one from the last
    // presses run out before the scale is compared with 1.
    world.StepSeconds(0.5f);
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Exception), 0);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    EXPECT_LT(revives, 100);
}

// The frame's arithmetic, without a track.

class VrokControllerMaths : public VrokControllerTest {};

TEST_F(VrokControllerMaths, DrivingSettlesJustBelowALowerTargetAfterOneUndershoot) {
    player->m_DebugVelocityOverride = -1;
    player->m_DrivingVelocity = 16;
    // This is the target the driving speed moves toward. Slowing takes a full step of 16 * kFrame,
    // about 0.27, and is not held at the target: 16 falls to 15.73, below 15.9. The next step
    // gains 3 * kFrame = 0.05 and gives 15.78.
    player->m_CurrentVelocity = 15.9f;
    world.Step();
    EXPECT_NEAR(player->DrivingVelocity(), 16 - 16 * kFrame, 1e-4f) << "the first step undershoots";
    world.Step();
    EXPECT_NEAR(player->DrivingVelocity(), 16 - 16 * kFrame + 3 * kFrame, 1e-4f);
}

TEST_F(VrokControllerMaths, ScoreCountsWholeMetresAndCarriesTheRemainder) {
    player->ResetDistance();
    // Dividing by the frame's length gives the speed that covers 0.9 m in one step. The second
    // step adds 1.8 m, and 2.7 m in all counts 2 metres and leaves 0.7 for later; dropping the
    // remainder would have counted just 1.
    player->m_DebugVelocityOverride = 0.9f / kFrame;
    world.Step();
    EXPECT_FLOAT_EQ(player->m_OldDistance, 0) << "0.9 m scores nothing";
    player->m_DebugVelocityOverride = 1.8f / kFrame;
    world.Step();
    EXPECT_FLOAT_EQ(player->m_OldDistance, 2) << "2.7 m scores 2";
    // In the tutorial nothing is counted, but the outfit distance still accumulates.
    player->m_TutorialState = true;
    const float power = player->m_Power_Distance;
    const float distance = player->Distance();
    world.Step();
    EXPECT_FLOAT_EQ(player->Distance(), distance);
    EXPECT_GT(player->m_Power_Distance, power);
}

TEST_F(VrokControllerMaths, TheStoredScoreMultiplierIsCappedAndDoubledByThePower) {
    // The value asked for is one above the cap, so 30 is stored. The session's 2 is added on top
    // of the cap and the power doubles the sum: (30 + 2) * 2 = 64. Uncapped, the result would be
    // 66.
    player->CurrentScoreMultiplierRaw(31);
    int32_t stored = 0;
    game::SaveStore::Get("ScoreMultiplier", stored);
    EXPECT_EQ(stored, 30);
    player->IncrementSessionScoreMultiplier(2);
    player->PickupCallback_ScoreMultiplier(true);
    EXPECT_EQ(player->CurrentScoreMultiplier(), 64);
}

TEST_F(VrokControllerMaths, TheStartBoostPeaksThenHoldsTheBaseAndCountsFourfold) {
    player->m_DebugVelocityOverride = -1;
    player->m_DrivingVelocity = 16;
    player->GetSceneObject().SendMessage("PickupCallback_BoostStart", true);
    const float unscaled = player->DistanceUnscaled();
    const float scaled = player->Distance();
    float peakAt = 0;
    for (float seconds = 0; seconds < 6; seconds += kFrame) {
        world.Step();
        // The zero test keeps the first moment the speed reaches 60, and the frame just stepped is
        // added to the time. Going from 16 to 60 at 60 m/s per second takes 44 / 60 = 0.73 s. The
        // rest of the 6 s lets the speed fall to its base of 30.
        if (peakAt == 0 && player->DrivingVelocity() >= 60) peakAt = seconds + kFrame;
    }
    EXPECT_NEAR(peakAt, 0.73f, 2 * kFrame);
    EXPECT_FLOAT_EQ(player->DrivingVelocity(), 30);
    EXPECT_NEAR(player->Distance() - scaled, 4 * (player->DistanceUnscaled() - unscaled), 0.01f);
    EXPECT_EQ(player->AnimationPrefix(), Prefix::Wingsuit);
    EXPECT_NEAR(Height(), player->m_SkyCoins_Height, 1e-3f) << "flying at the boost's height";
    // Ending the start boost while the rocket runs changes nothing.
    player->SetBoostState(VrokController::eBoostState::RocketBoost);
    // The boost state is now the rocket's, so the late end of the start boost must not clear it.
    // The callback has to look at which boost is active and not just at its own argument.
    player->PickupCallback_BoostStart(false);
    EXPECT_EQ(player->BoostState(), VrokController::eBoostState::RocketBoost);
}

TEST_F(VrokControllerMaths, TheBoostPredictionCoversTheLastPartialStepAtTheTarget) {
    float distance = 0;
    float time = 0;
    VrokController::CalculateDistanceToTargetVelocity(16, 60, 60, 1.0f / 30, distance, time);
    // 21 whole steps of 2 m/s, then the last 2 m/s at 60 m/s over 1/30 s.
    EXPECT_NEAR(time, 22.0f / 30, 1e-4f);
    // The expected distance is built the same way by hand: the speeds 18 to 58 over 1/30 s each
    // make 26.6 m, and the last 2 m/s take 1/30 s at 60 m/s for 2 m more, 28.6 m in all.
    float expected = 0;
    float v = 16;
    for (int step = 0; step < 21; ++step) {
        v += 2;
        expected += v / 30;
    }
    expected += (60 - v) / 60 * 60;
    EXPECT_NEAR(distance, expected, 1e-3f);
    // With no change to make, both results are written as zero, so values left from an earlier
    // call do not remain. A negative acceleration could not reach the higher target and throws
    // instead.
    VrokController::CalculateDistanceToTargetVelocity(20, 20, 5, 1.0f / 30, distance, time);
    EXPECT_FLOAT_EQ(distance, 0);
    EXPECT_FLOAT_EQ(time, 0);
    EXPECT_THROW(VrokController::CalculateDistanceToTargetVelocity(16, 60, -1, 1.0f / 30, distance, time),
                 std::invalid_argument);
    // A step of no time changes no speed: the whole change is the remainder, covered at the target speed.
    VrokController::CalculateDistanceToTargetVelocity(20, 30, 5, 0, distance, time);
    // The change of 10 m/s at 5 m/s per second takes 2 s, and 2 s at 30 m/s is 60 m.
    EXPECT_FLOAT_EQ(time, 2);
    EXPECT_FLOAT_EQ(distance, 60);
}

TEST_F(VrokControllerMaths, TheStandardArcEndsOnTheFloorAndMatchesAJumpAtThirtyFrames) {
    float peak = 0;
    const std::vector<glm::vec3> arc = player->CalculateApproxLocalJumpPositions(
        player->m_JumpCurveSampleTimestep(), 10, VrokController::eJumpType::Standard, true, peak);
    // The predicted arc uses a coarser time step than the played jump, so it peaks at 3.10 m where
    // the jump reaches 2.99 m, and lasts 0.93 s instead of 0.90 s. The tolerance of 0.35 m on its
    // end is about one thirtieth of a second at 10 m/s.
    EXPECT_NEAR(peak, 3.10f, 0.01f);
    ASSERT_FALSE(arc.empty());
    EXPECT_FLOAT_EQ(arc.back().y, 0);
    EXPECT_NEAR(arc.back().z, 0.93f * 10, 0.35f);
}

TEST_F(VrokControllerMaths, TheCollisionFrontLeadsTheLaneByTheCapsule) {
    const glm::vec3 front = player->GetVrokCollisionFront();
    const glm::vec3 lane = player->m_InterpolatedLanePosition;
    EXPECT_FLOAT_EQ(front.y, lane.y + 0.7f);
    // The three parts add up to 0.68 m ahead of the lane position. They are written out separately
    // so that a change to one of them can be found.
    EXPECT_NEAR(front.z, lane.z + 0.15f + 0.28f + 0.25f, 1e-5f);
}

}  // namespace

namespace {

using game::ePickups;
using game::PickupManager;

// Fields that are not set here keep the defaults of Pickup, among them m_Collect, which the
// fixture turns on for the board.
game::Pickup Power(std::string name, ePickups kind, float duration) {
    game::Pickup pickup;
    pickup.m_Name = std::move(name);
    pickup.m_Type = kind;
    pickup.m_Duration = duration;
    return pickup;
}

/// The same run, started again with a pickup manager: a 2 s board and a 5 s double jump.
class VrokControllerPowers : public VrokControllerTest {
protected:
    // The base constructor has already started a run without a manager. The manager gets its
    // pickups and one step, and then the run is started afresh so that it begins with the board.
    // Tests in this fixture therefore start on a board with 2 s to go, and those that need the
    // player on foot wait 2.1 s first.
    VrokControllerPowers() {
        pickups = &world.Make<PickupManager>("Pickups");
        pickups->m_Pickups = {Power("Pickup_Skateboard", ePickups::Skateboard, 2),
                              Power("Pickup_DoubleJump", ePickups::DoubleJump, 5)};
        pickups->m_Pickups[0].m_Collect = true;
        world.Step();
        game->MainMenu();
        player->SetPositionAndOrientation(glm::vec3(0));
        player->NewGame();
        game->GameIntro();
        game->StartEndless();
        world.Step();
    }

    PickupManager* pickups = nullptr;
};

TEST_F(VrokControllerPowers, TheRunStartsOnABoardThatEndsWithItsPower) {
    EXPECT_TRUE(player->UsingSkateboard());
    EXPECT_EQ(player->AnimationPrefix(), Prefix::Board);
    ASSERT_TRUE(player->SkateboardPickupHandler());
    world.StepSeconds(2.1f);
    EXPECT_FALSE(player->UsingSkateboard());
    EXPECT_EQ(player->AnimationPrefix(), Prefix::OnFoot);
    EXPECT_FALSE(player->SkateboardPickupHandler());
}

TEST_F(VrokControllerPowers, AnObstacleTakesTheBoardThroughItsPower) {
    world.StepSeconds(0.6f);
    // The barrier is placed 2 m ahead of wherever the player is by now and is passed within the
    // next 0.4 s. About 1 s has gone by the end, half of the board's 2 s, so the board's loss is
    // due to the barrier and not to its time running out.
    Box("Barrier", kObstacle, "Obstacle", {2, 2, 0.5f}, 0, 0, player->m_InterpolatedLanePosition.z + 2);
    world.StepSeconds(0.4f);
    EXPECT_EQ(player->VrokState(), PlayerState::Running);
    EXPECT_FALSE(player->UsingSkateboard());
    EXPECT_FALSE(pickups->Skateboard());
}

TEST_F(VrokControllerPowers, TheDoubleJumpRisesHigherAndStaysUnderATunnelRoof) {
    world.StepSeconds(2.1f);  // off the board
    pickups->OnPickup({}, "Pickup_DoubleJump", false);
    world.Step();
    EXPECT_EQ(player->AnimationPrefix(), Prefix::SpringBoots);
    Press(KeyCode::Up);
    // The press has already run one frame, so the jump's starting force is reduced by one frame of
    // gravity times drag.
    EXPECT_FLOAT_EQ(player->m_JumpVelocity,
                    player->m_DoubleJumpForce - player->m_GravityScale * player->m_Drag * kFrame);
    float peak = 0;
    while (!player->m_OnGround) {
        peak = std::max(peak, Height());
        world.Step();
    }
    EXPECT_GT(peak, 3.5f) << "higher than a plain jump";

    // The player has landed and the 5 s double jump is still meant to be running, so the next
    // take-off has the higher force. The cap is what keeps it at 4 m or less.
    player->SetTunnelView(true);
    Press(KeyCode::Up);
    peak = 0;
    while (!player->m_OnGround) {
        peak = std::max(peak, Height());
        world.Step();
    }
    EXPECT_LE(peak, 4) << "the tunnel's cap";
}

// The board power that makes a lane change a blink: the model hides on a board and shows again after it.
TEST_F(VrokControllerPowers, TheTeleportFlagFollowsItsCallsInEveryFamily) {
    auto& store = world.Make<game::StoreManager>("Shop");
    auto& powers = world.Make<game::OutfitPowerManager>("Powers");
    // One name links the power to the store item below, and it begins with the name of the board
    // that is registered. Registering that board is what makes the power active, as the assertion
    // checks before the blink is tried.
    game::OutfitPowerManager::SkateboardPower level("Deck_Upgrade0", 0);
    level.m_PowerType = game::OutfitPowerManager::eSkateboardPower::Teleport;
    level.m_Value = 1;
    powers.m_SkateboardPowers = {level};
    namespace c = test::catalogue;
    store.InitStore(std::vector<c::FrontPtr>{c::Front("Skateboard", {c::Item(900, "Deck_Upgrade0", nullptr, {})})});
    powers.RegisterSkateboard("Deck");
    ASSERT_TRUE(powers.SkateboardPowerActive(game::OutfitPowerManager::eSkateboardPower::Teleport));
    const engine::SceneObject& model = player->m_VrokTransform->GetSceneObject();

    ASSERT_EQ(player->AnimationPrefix(), Prefix::Board);
    player->TeleportActive(true);
    // Hiding the model is not expected in the frame of the call, so a few frames pass before the
    // check. Showing it again is checked with no step in between.
    world.StepSeconds(0.1f);
    EXPECT_FALSE(model.IsActiveSelf());
    player->TeleportActive(false);
    EXPECT_TRUE(model.IsActiveSelf());
    EXPECT_FALSE(player->m_Teleporting);

    world.StepSeconds(2.1f);  // off the board: the blink does not start, yet the flag follows the call
    ASSERT_EQ(player->AnimationPrefix(), Prefix::OnFoot);
    player->TeleportActive(true);
    EXPECT_TRUE(player->m_Teleporting);
    world.StepSeconds(0.1f);
    EXPECT_TRUE(model.IsActiveSelf());
    player->TeleportActive(false);
    EXPECT_FALSE(player->m_Teleporting);
}

}  // namespace

// The model's clips and the sound pool.

std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    // The samples are all zero, so the clip is silent but has a real length: 2 s at 8000 a second
    // are 16000 samples on one channel. A source can then be tested for playing without any sound
    // file.
    const int frequency = 8000;
    return std::make_shared<engine::AudioClip>(
        "Tone", std::vector<int16_t>(static_cast<size_t>(seconds * frequency), 0), 1, frequency);
}

/// The run with a model that has its clips, and a sound pool.
class VrokControllerModel : public VrokControllerPowers {
protected:
    VrokControllerModel() {
        engine::Ref<engine::SceneObject> model = engine::SceneObject::Create(
            "Model", engine::Ref<engine::SceneObject>(&player->m_VrokTransform->GetSceneObject()));
        animation = model->AddComponent<engine::Animation>().Get();
        animations = model->AddComponent<game::AnimationManager>().Get();
        // The list leaves gaps that the tests rely on. There is no Slam clip, RailOnFoot has a
        // cycle but no jump, and SpringBoots has nothing of its own, so the fallback to OnFoot can
        // be seen.
        for (const char* name : {"OnFoot_Cycle", "OnFoot_JumpAscending", "OnFoot_SwitchL", "OnFoot_SwitchR",
                                 "Board_Cycle", "Board_SwitchL", "RailOnFoot_Cycle"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            // One clip gets a length of its own, so that a look-up of its time cannot pass by
            // returning another clip's.
            clip->SetLength(name == std::string_view("OnFoot_JumpAscending") ? 0.75f : 1);
            game::AnimationManager::AnimationItem item;
            item.m_Name = name;
            item.m_Clip = clip;
            animations->m_AnimationList.push_back(item);
        }
        world.Make<game::AudioPoolManager>("Sound Pool");
        world.Step();
        // The list is filled after the component was made, so the clips are loaded by hand here.
        // The player is given the manager after that and does not see a half-filled one.
        animations->PreLoadAnimation();
        player->m_VrokAnimationManager = engine::Ref<game::AnimationManager>(animations);
    }

    static game::AudioPoolClip Slot(bool loop = false) {
        game::AudioPoolClip slot;
        slot.m_Clip = Tone(2);
        // A volume that is neither 0 nor 1 shows that the slot's own value was applied, and lets
        // the loop test tell muted from heard.
        slot.m_Volume = 0.4f;
        slot.m_Loop = loop;
        return slot;
    }

    engine::Animation* animation = nullptr;
    game::AnimationManager* animations = nullptr;
};

/// The pooled source that plays `clip`, or none.
const engine::AudioSource* PlayingClip(const std::shared_ptr<engine::AudioClip>& clip) {
    // Clips are compared by identity, so two tones of equal length do not match each other. A
    // muted source still counts as playing; one that has stopped does not. The pointer belongs to
    // the pool and must not outlive it.
    for (const auto& source : game::AudioPoolManager::Instance()->Sources()) {
        if (source && source->IsPlaying() && source->GetClip() == clip) return source.Get();
    }
    return nullptr;
}

TEST_F(VrokControllerModel, ClipsAskedForPlayOnTheModelWithinTheFamily) {
    world.StepSeconds(2.1f);  // off the board
    ASSERT_EQ(player->AnimationPrefix(), Prefix::OnFoot);
    EXPECT_FLOAT_EQ(player->AnimationTime("JumpAscending"), 0.75f);
    // A name without a clip has a length of 0 and raises no error.
    EXPECT_FLOAT_EQ(player->AnimationTime("Slam"), 0);
    EXPECT_EQ(player->GetAnimationState("Cycle"), animation->GetState("OnFoot_Cycle"));

    player->m_AudioJump = Slot();
    Press(KeyCode::Up);
    EXPECT_TRUE(animation->IsPlaying("OnFoot_JumpAscending"));
    EXPECT_TRUE(player->IsAnimationPlaying("JumpAscending"));
    // The controller records in the slot which pooled source plays it, so the source is read after
    // the jump has started.
    const engine::AudioSource* jump = player->m_AudioJump.m_AudioSource.Get();
    ASSERT_TRUE(jump);
    EXPECT_TRUE(jump->IsPlaying());
    EXPECT_EQ(jump->GetClip(), player->m_AudioJump.m_Clip);
    StepUntilLanded();

    // A lane change plays its clip faster the nearer the run is to top speed.
    player->m_CurrentVelocity = (player->m_MinVelocity + player->m_MaxVelocity) / 2;
    Press(KeyCode::Right);
    EXPECT_TRUE(animation->IsPlaying("OnFoot_SwitchR"));
    EXPECT_FLOAT_EQ(animation->GetState("OnFoot_SwitchR")->GetSpeed(), 1.5f);
}

TEST_F(VrokControllerModel, RailAndSpringFamiliesFallBackToTheOnFootClips) {
    struct Case {
        Prefix family;
        const char* name;
        const char* clip;
    };
    // A rail family uses its own clip when there is one and the OnFoot clip of that name
    // otherwise. Board has no such fallback: it answers Board_Duck although the list holds no clip
    // of that name.
    for (const Case& row :
         {Case{Prefix::RailOnFoot, "Cycle", "RailOnFoot_Cycle"},
          Case{Prefix::RailOnFoot, "JumpAscending", "OnFoot_JumpAscending"},
          Case{Prefix::SpringBoots, "Cycle", "OnFoot_Cycle"}, Case{Prefix::Board, "Duck", "Board_Duck"}}) {
        player->m_AnimationPrefix = row.family;
        EXPECT_EQ(player->AnimationName(row.name), row.clip);
    }
    // Without a manager the controller cannot tell which clips exist, so the rail family falls
    // back to OnFoot even for Cycle, which it had a moment ago. The queries for playing and length
    // answer false and 0.
    player->m_VrokAnimationManager = {};
    player->m_AnimationPrefix = Prefix::RailOnFoot;
    EXPECT_EQ(player->AnimationName("Cycle"), "OnFoot_Cycle");
    EXPECT_FALSE(player->IsAnimationPlaying("Cycle"));
    EXPECT_FLOAT_EQ(player->AnimationTime("Cycle"), 0);
}

TEST_F(VrokControllerModel, TheBoardLoopIsHeardOnlyOnTheGroundAndStopsWithTheBoard) {
    player->SkateboardRoot(engine::SceneObject::Create("Board"));
    player->m_AudioSkateboardMove = Slot(true);
    // The run is already on a board, but the board's root and its sound were put in just now.
    // Setting the family again starts the loop with them.
    player->AnimationPrefix(Prefix::Board);
    world.Step();
    const engine::AudioSource* loop = PlayingClip(player->m_AudioSkateboardMove.m_Clip);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->GetLoop());
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0.4f);

    Press(KeyCode::Up);
    world.Step(5);
    // The loop is muted in the air and not stopped, so the same source pointer stays valid for the
    // later checks and the sound goes on from where it was after the landing.
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0);
    StepUntilLanded();
    world.Step();
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0.4f);

    // A pause mutes the loop, and the run's time scale gives it back.
    engine::Time::SetScale(0);
    world.Step(2);
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0);
    engine::Time::SetScale(1);
    world.Step(2);
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0.4f);

    world.StepSeconds(2.1f);  // the board's power runs out
    EXPECT_EQ(player->AnimationPrefix(), Prefix::OnFoot);
    EXPECT_FALSE(PlayingClip(player->m_AudioSkateboardMove.m_Clip));
}

TEST_F(VrokControllerModel, TheSoundPoolStandsWhereThePlayerRuns) {
    world.StepSeconds(1);
    const glm::vec3 pool = game::AudioPoolManager::Instance()->GetTransform().GetPosition();
    const glm::vec3 model = player->m_VrokTransform->GetPosition();
    // The pool may stand a frame of travel away from the model along the track. It takes the
    // model's side position but keeps to height 0.
    EXPECT_NEAR(pool.z, model.z, kSpeed * kFrame + 1e-4f);
    EXPECT_FLOAT_EQ(pool.x, model.x);
    EXPECT_FLOAT_EQ(pool.y, 0);
}

/// The run with a camera rig of two behaviours.
class VrokControllerCamera : public VrokControllerTest {
protected:
    // The behaviours are children of the rig, and the part of their name after the underscore is
    // what callers ask for: X_Follow answers to Follow. They are in place before the step, so the
    // rig has its default to start with.
    VrokControllerCamera() {
        cameras = &world.Make<game::CameraController>("Rig");
        engine::Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Main Camera");
        cameras->mainCamera = cameraObject->AddComponent<engine::Camera>();
        cameras->mainCameraTransform = engine::Ref<engine::Transform>(&cameraObject->GetTransform());
        cameras->defaultBehaviour = "Follow";
        follow = &Behaviour("X_Follow");
        speed = &Behaviour("X_FollowSpeed");
        world.Step();
    }

    game::CameraBehaviour& Behaviour(std::string_view name) {
        engine::Ref<engine::SceneObject> object =
            engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&cameras->GetSceneObject()));
        return *object->AddComponent<game::CameraBehaviour>();
    }

    game::CameraController* cameras = nullptr;
    game::CameraBehaviour* follow = nullptr;
    game::CameraBehaviour* speed = nullptr;
};

TEST_F(VrokControllerCamera, TheCameraFollowsThePlayerAndTakesTheBehaviourItAsksFor) {
    world.StepSeconds(0.5f);
    // An empty reference is passed, and the view still holds the live player's values, which are
    // compared one by one with the controller's.
    const game::CameraPlayerView view = game::CameraPlayerView::Read({});
    EXPECT_EQ(view.floorPosition, player->FloorPosition());
    EXPECT_EQ(view.lanePosition, player->InterpolatedLanePosition());
    EXPECT_EQ(view.modelPosition, player->m_VrokTransform->GetPosition());
    EXPECT_FLOAT_EQ(view.distanceUnscaled, player->DistanceUnscaled());
    // After half a second at 10 m/s the player is past 5 m, so a bound of 4 leaves room for the
    // rig reading a frame or more late.
    EXPECT_GT(cameras->PlayerView().floorPosition.z, 4);

    player->SetCameraState("FollowSpeed", false);
    EXPECT_EQ(cameras->CurrentBehaviour(), speed);
    // The tunnel view holds its camera and only remembers the one asked for.
    player->SetTunnelView(true);
    player->SetCameraState("Follow", false);
    EXPECT_NE(cameras->CurrentBehaviour(), follow);
}

TEST_F(VrokControllerCamera, AGlanceShakesTheCameraAndDeathLetsItGo) {
    world.StepSeconds(0.6f);  // past the villain's opening chase
    engine::BoxCollider& crate = Box("Crate", kObstacle, "Obstacle", {1, 2, 1}, -3, 0, 100);
    Press(KeyCode::Left);
    world.Step(3);
    ASSERT_TRUE(cameras->CurrentBehaviour());
    // The shake is ruled out before the contact, so that the one seen after it is caused by the
    // glance and not by the lane change.
    EXPECT_FALSE(cameras->CurrentBehaviour()->CamersShake());
    player->OnTriggerEnterInternal(engine::Ref<engine::Collider>(&crate));
    EXPECT_TRUE(cameras->CurrentBehaviour()->CamersShake());

    // Death leaves the rig with no current behaviour, so code that runs after it has to check for
    // null before using one.
    player->Death();
    EXPECT_FALSE(cameras->CurrentBehaviour());
}

// The game scene's crash moments, as a player sees and hears them: the lesson's flash as the runner is put back,
// the screen cracking as the board takes a crash, the smokescreen of a stumble and the fatal crash, which stays on
// screen over the revive offer before it fades. Each is shown by the player controller, plays its sound and clears
// away, ready for the next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "ui/manager/UI.h"

namespace {

class CrashMomentsSceneTest : public test::GameScreens {
protected:
    CrashMomentsSceneTest() { backdrop = false; }

    game::VrokController& StartRunning() {
        EnterMenu();
        controller->GameIntro();
        controller->StartEndless();
        world.StepSeconds(1.5f);
        return *game::VrokController::Instance();
    }

    /// How much of the panel shows: the most opaque of its widgets, through the panel's own alpha.
    float Seen(std::string_view name) const {
        engine::Panel* panel = ui->GetPanel(name);
        if (!panel || !panel->GetSceneObject().IsActiveInHierarchy()) return 0;
        std::vector<engine::Widget*> widgets;
        panel->GetSceneObject().GetComponentsInChildren(widgets);
        float most = 0;
        for (const engine::Widget* widget : widgets) most = std::max(most, widget->GetAlpha());
        return most * panel->GetAlpha();
    }

    bool Heard(std::string_view name) const {
        engine::Panel* panel = ui->GetPanel(name);
        if (!panel) return false;
        std::vector<engine::AudioSource*> sources;
        panel->GetSceneObject().GetComponentsInChildren(sources);
        for (const engine::AudioSource* source : sources) {
            if (source->IsPlaying()) return true;
        }
        return false;
    }

    /// An obstacle of the track's kind, for the controller to run into.
    engine::Ref<engine::Collider> Obstacle() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Test Obstacle");
        object->SetLayer(static_cast<int>(game::GameController::GameLayers::Obstacle));
        object->SetTag("Obstacle");
        return object->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(CrashMomentsSceneTest, TheBoardsCrashCracksTheScreenAndTheCracksFadeForTheNext) {
    if (!Ready()) return;
    game::VrokController& player = StartRunning();
    ASSERT_TRUE(player.UsingSkateboard());
    for (int crash = 0; crash < 2; ++crash) {
        SCOPED_TRACE(crash);
        player.ObstacleHit("ObstacleGrindRail", {});  // on a board: the screen cracks, nothing else
        world.Step();
        EXPECT_GT(Seen("Crack"), 0.8f);
        EXPECT_TRUE(Heard("Crack"));
        if (crash == 0) Shoot("crash-board-crack", {{1280, 720}, {1024, 768}});
        world.StepSeconds(1.5f);
        EXPECT_FALSE(Shows("Crack")) << "the cracks have faded and gone";
    }
}

TEST_F(CrashMomentsSceneTest, AStumbleHidesTheRoadInSmokeWhileItIsClearedAndThenTheSmokeThins) {
    if (!Ready()) return;
    game::VrokController& player = StartRunning();
    player.StartVrokRecovery();
    world.Step();
    EXPECT_GT(Seen("Smokescreen"), 0.85f) << "thick while the road ahead is cleared";
    EXPECT_TRUE(Heard("Smokescreen"));
    Shoot("crash-smokescreen", {{1280, 720}, {1024, 768}});
    world.StepSeconds(0.6f);
    Shoot("crash-smokescreen-thinning");
    world.StepSeconds(0.6f);
    EXPECT_LT(Seen("Smokescreen"), 0.5f) << "thinning as the run goes on";
    world.StepSeconds(1.2f);
    EXPECT_FALSE(Shows("Smokescreen"));
}

TEST_F(CrashMomentsSceneTest, ALessonsCrashFlashesAsTheRunnerIsPutBack) {
    if (!Ready()) return;
    game::VrokController& player = StartRunning();
    player.m_TutorialState = true;
    for (int crash = 0; crash < 2; ++crash) {
        SCOPED_TRACE(crash);
        player.OnTriggerEnterInternal(Obstacle());
        world.Step();
        EXPECT_GT(Seen("Flash"), 0.5f);
        EXPECT_TRUE(Heard("Flash"));
        if (crash == 0) Shoot("crash-lesson-flash");
        world.StepSeconds(1);
        EXPECT_FALSE(Shows("Flash"));
    }
}

TEST_F(CrashMomentsSceneTest, TheFatalCrashStaysOnScreenOverTheReviveOfferBeforeItFades) {
    if (!Ready()) return;
    game::VrokController& player = StartRunning();
    player.ObstacleHit("Obstacle", {});  // the board goes
    world.StepSeconds(1.5f);
    ASSERT_FALSE(player.UsingSkateboard());
    player.OnTriggerEnterInternal(Obstacle());
    world.Step();
    EXPECT_GT(Seen("FlashDeath"), 0.9f);
    Shoot("crash-fatal");
    world.Step(4);
    ASSERT_EQ(controller->state(), game::GameController::State::Death);
    ASSERT_TRUE(Shows("SaveMeInternal"));
    EXPECT_TRUE(Heard("SaveMeInternal")) << "the crash is heard as the offer opens";
    EXPECT_GT(ui->GetPanel("FlashDeath")->GetDepth(), ui->GetPanel("SaveMeInternal")->GetDepth());
    world.StepSeconds(0.35f);
    EXPECT_GT(Seen("FlashDeath"), 0.9f) << "the crash still reads over the offer";
    Shoot("crash-fatal-over-offer", {{1280, 720}, {1024, 768}});
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("FlashDeath"));
    EXPECT_TRUE(Shows("SaveMeInternal"));
    Shoot("crash-offer");
}

}  // namespace

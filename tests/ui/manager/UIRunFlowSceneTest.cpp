// The UI manager's run flow in the game scene: what starting and leaving a run hand to the popups, the toasts
// and the world's camera.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/Panel.h"
#include "run/chase/Morgwen.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/manager/UI.h"
#include "ui/score/ScoreEndFlow.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/toasts/ToastManager.h"
#include "ui/toasts/ToastMessageData.h"

namespace {

using game::GameController;

class UIRunFlowSceneTest : public test::GameScreens {
protected:
    void QueueToasts(int count) {
        for (int i = 0; i < count; ++i) {
            toasts().QueueToast(
                game::ToastMessageData::CreateMessage("Three runs in a row", "", "", nullptr, {}, 0, 0));
        }
    }

    game::ToastManager& toasts() { return *game::ToastManager::Instance(); }
};

// A panel inside a screen that is not tagged to be ignored is registered and hidden at start-up, and a second one
// of the same name is reported.
TEST_F(UIRunFlowSceneTest, TheSceneRegistersEachPanelNameOnce) {
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Error, "Duplicate panel"));
}

TEST_F(UIRunFlowSceneTest, TheFrontEndShowsTheWorldsCameraAndThePlayerStandsOnItsShadow) {
    EnterMenu();
    engine::SceneObject* camera = ui->GetMainCameraGO();
    ASSERT_NE(camera, nullptr) << "the scene names the world's camera, which boosts and deaths switch";
    EXPECT_TRUE(camera->IsActiveSelf());
    const game::VrokController* player = game::VrokController::Instance().Get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->m_FloorTransform.Get(), nullptr);
    EXPECT_TRUE(player->m_FloorTransform->GetSceneObject().IsActiveSelf()) << "the shadow is back under the player";
}

TEST_F(UIRunFlowSceneTest, StartingARunCountsItForThePopups) {
    EnterMenu();
    const int32_t before = Stored("NumberOfRuns");
    Tap("PlayButton");
    world.Step(30);
    EXPECT_EQ(Stored("NumberOfRuns"), before + 1);
}

// Restart and Home from the pause, and the end of a run, drop the toasts still waiting: they were about the run
// that is over.
TEST_F(UIRunFlowSceneTest, LeavingARunDropsTheWaitingToasts) {
    for (const char* button : {"RestartButton", "HomeButton"}) {
        EnterPause();
        QueueToasts(3);
        Tap(button);
        ASSERT_TRUE(Shows("Message")) << button;
        Tap("Yes");
        EXPECT_EQ(toasts().QueuedCount(), 0u) << button;
        world.StepSeconds(2);
    }
    QueueToasts(2);
    ui->SetupEndGameFlow();
    EXPECT_EQ(toasts().QueuedCount(), 0u) << "the end-of-run pages";
}

TEST_F(UIRunFlowSceneTest, AToastDropsInOverTheMenuForTwoSecondsAndLeaves) {
    EnterMenu();
    int finished = 0;
    toasts().QueueToast(game::ToastMessageData::CreateMessage(
        "Collect 500 coins in one run", "Icon_Graphic_Coin", "", nullptr, [&finished] { ++finished; }, 0, 0));
    toasts().QueueToast(
        game::ToastMessageData::CreateMessage("Run 2000 m", "Icon_Graphic_Coin", "", nullptr, {}, 4, 3));
    world.StepSeconds(1.5f);
    ASSERT_TRUE(Showing("Toast"));
    EXPECT_EQ(TextOf("Toast/Slide/Message/Side"), "Collect 500 coins in one run");
    EXPECT_TRUE(Showing("Side")) << "beside its picture";
    Shoot("toast-message", test::kThreeShapes);
    world.StepSeconds(2);
    EXPECT_EQ(finished, 1);
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Showing("Toast")) << "the next one follows";
    EXPECT_EQ(TextOf("Toast/Slide/Progress/Count"), "3/4");
    Shoot("toast-progress", test::kThreeShapes);
    world.StepSeconds(3);
    EXPECT_FALSE(Showing("Toast"));

    controller->GameIntro();
    controller->StartEndless();
    toasts().QueueToast(game::ToastMessageData::CreateMessage("Jump 10 times", "", "", nullptr, {}, 0, 0));
    world.StepSeconds(1.5f);
    EXPECT_TRUE(Showing("Toast")) << "over the run too, once it has lasted a second";
    EXPECT_TRUE(Showing("Centre")) << "without a picture the text is centred";
    Shoot("toast-run", test::kThreeShapes);
}

// A boost flies the wingsuit and hides the runner from the world's camera; landing brings the runner back.
TEST_F(UIRunFlowSceneTest, ABoostSwapsTheRunnerForTheWingsuitInTheWorldsCamera) {
    backdrop = false;
    EnterMenu();
    controller->GameIntro();
    controller->StartEndless();
    world.StepSeconds(1);
    engine::SceneObject* cameraObject = ui->GetMainCameraGO();
    ASSERT_NE(cameraObject, nullptr);
    const engine::Camera* camera = cameraObject->GetComponent<engine::Camera>().Get();
    ASSERT_NE(camera, nullptr);
    using Layers = game::GameController::GameLayers;
    const auto draws = [camera](Layers layer) { return (camera->GetCullingMask() >> static_cast<int>(layer)) & 1u; };
    EXPECT_TRUE(draws(Layers::Vrok));
    Shoot("boost-before");
    game::VrokController& player = *game::VrokController::Instance();
    player.PickupCallback_BoostStart(true);
    world.StepSeconds(1);
    EXPECT_FALSE(draws(Layers::Vrok));
    EXPECT_TRUE(draws(Layers::Wingsuit));
    Shoot("boost");
    player.PickupCallback_BoostStart(false);
    world.StepSeconds(1);
    EXPECT_TRUE(draws(Layers::Vrok));
    Shoot("boost-after");
}

// Play runs the character's start clip, then the run starts on the lane with Morgwen close behind: seen beside the
// runner, facing the way he runs, and gone again once her opening chase is over.
class RunStartSceneTest : public test::GameScreens {
protected:
    void SetUp() override { LoadGame(Start::ToMainMenu); }
};

TEST_F(RunStartSceneTest, TheIntroPlaysItsClipAndMorgwenOpensTheRunCloseBehind) {
    if (!Ready()) return;
    world.StepSeconds(1);
    game::VrokController* player = game::VrokController::Instance().Get();
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->AnimationTime("GameStart"), 1) << "the menu family has the start clip";
    Tap("PlayButton");
    for (int frame = 0; frame < 240 && controller->state() != game::GameController::State::Intro; ++frame) {
        world.Step();
    }
    ASSERT_EQ(controller->state(), game::GameController::State::Intro);
    world.StepSeconds(1);
    EXPECT_EQ(controller->state(), game::GameController::State::Intro) << "the intro lasts as long as its clip";
    for (int frame = 0; frame < 240 && controller->state() != game::GameController::State::Endless; ++frame) {
        world.Step();
    }
    ASSERT_EQ(controller->state(), game::GameController::State::Endless);
    world.StepSeconds(0.3f);

    const game::Morgwen* villain = game::Morgwen::Instance().Get();
    ASSERT_NE(villain, nullptr) << "the scene has the villain";
    ASSERT_TRUE(villain->MorgwenActive());
    EXPECT_TRUE(villain->m_MorgwenSub->GetSceneObject().IsActiveInHierarchy());
    const glm::vec3 runner = player->m_VrokTransform->GetPosition();
    const engine::Transform& her = *villain->m_Morgwen;
    EXPECT_LT(her.GetPosition().z, runner.z) << "behind the runner, not in front of him";
    EXPECT_LT(runner.z - her.GetPosition().z, 3.4f) << "in front of the camera";
    EXPECT_GT(her.Forward().z, 0.9f) << "running the way he runs";
    EXPECT_TRUE(villain->m_Animation->IsPlaying());

    world.StepSeconds(3);
    EXPECT_FALSE(villain->MorgwenActive()) << "her opening chase is over";
    EXPECT_FALSE(villain->m_MorgwenSub->GetSceneObject().IsActiveSelf());
}

// Back pressed in the last frames before a fatal crash opens the pause menu over a run that is ending. The run
// still ends as any other: the offer, the score page and the next run all go at full speed.
class RunEndSceneTest : public test::GameScreens {
protected:
    void BeforeScene() override { user->SetSetting("TutorialComplete", true); }
    void SetUp() override { LoadGame(Start::ToMainMenu); }

    /// Steps until the state is `state`, for at most `seconds` of real time.
    void StepUntil(GameController::State state, float seconds = 10) {
        for (float waited = 0; waited < seconds && controller->state() != state; waited += test::TestWorld::kFrame) {
            world.Step();
        }
        ASSERT_EQ(controller->state(), state);
    }
};

TEST_F(RunEndSceneTest, APauseJustBeforeAFatalCrashLeavesTheEndOfTheRunRunning) {
    if (!Ready()) return;
    game::VrokController* player = game::VrokController::Instance().Get();
    ASSERT_NE(player, nullptr);
    world.StepSeconds(1);  // the menu's buttons slide in
    Tap("PlayButton");
    StepUntil(GameController::State::Endless);
    world.StepSeconds(1);
    PressBack();
    world.Step();
    ASSERT_TRUE(Shows(game::PauseMenu::kScreenName));
    ASSERT_FLOAT_EQ(engine::Time::Scale(), 0);

    player->Death();  // the crash that was already under way
    world.Step(2);
    EXPECT_TRUE(Shows("SaveMeInternal"));
    EXPECT_FALSE(Shows(game::PauseMenu::kScreenName));
    for (int tap = 0; tap < 8 && Shows("SaveMeInternal"); ++tap) {
        Tap("Skip");
        world.Step(2);
    }
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("ScoreEndFlowInner"));
    EXPECT_FALSE(Shows(game::PauseMenu::kScreenName)) << "the pause menu does not come back for a run that is over";
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);

    Tap("Play");
    StepUntil(GameController::State::Endless, 20);
    const float distance = player->Distance();
    world.StepSeconds(1);
    EXPECT_GT(player->Distance(), distance + 5) << "the next run moves";
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    PressBack();
    EXPECT_TRUE(Shows(game::PauseMenu::kScreenName)) << "and the back key pauses it";
}

// The main menu and the end-of-run pages stay out of sight through a run: what they built to draw is given back
// when the next run starts, and built again when they show.
TEST_F(RunEndSceneTest, TheMenuAndTheEndOfRunPagesKeepNothingToDrawThroughARun) {
    if (!Ready()) return;
    game::VrokController* player = game::VrokController::Instance().Get();
    ASSERT_NE(player, nullptr);
    world.StepSeconds(1);
    Tap("PlayButton");
    StepUntil(GameController::State::Endless);
    player->Death();
    world.Step(2);
    for (int tap = 0; tap < 8 && Shows("SaveMeInternal"); ++tap) {
        Tap("Skip");
        world.Step(2);
    }
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("ScoreEndFlowInner"));
    const engine::SceneObject& scorePage = game::ScoreEndFlow::Instance()->GetSceneObject();
    const engine::SceneObject& menu = game::MainMenuScreen::Instance()->GetSceneObject();
    // The vertices that the panels under a page keep, drawn or not.
    const auto kept = [](const engine::SceneObject& page) {
        std::vector<engine::Panel*> panels;
        page.GetComponentsInChildren(panels, true);
        size_t vertices = 0;
        for (const engine::Panel* panel : panels) vertices += panel->Vertices().capacity();
        return vertices;
    };
    EXPECT_GT(kept(scorePage), 0u);

    Tap("Play");
    StepUntil(GameController::State::Endless, 20);
    EXPECT_EQ(kept(scorePage), 0u);
    EXPECT_EQ(kept(menu), 0u);
    EXPECT_GT(kept(game::HUDEndlessPage::Instance()->GetSceneObject()), 0u) << "the run's own screen draws";
}

}  // namespace

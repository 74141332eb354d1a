// The first run as a new player meets it: start-up builds the track, Play is tapped, and the run opens with the
// lesson on changing lanes, which names the keys that do it. A crash in a lesson puts the runner back before its
// sign, which shows again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "support/TestWorld.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;

/// The game started on a fresh save, up to the first lesson of the first run.
class TutorialScreen : public ::testing::Test {
protected:
    TutorialScreen() : world(test::TestWorld::WithSystems()) {}

    bool StepUntil(const auto& done, float seconds) {
        for (float waited = 0; waited < seconds && !done(); waited += 0.1f) world.StepSeconds(0.1f);
        return done();
    }

    bool LessonShows() const {
        engine::Panel* panel = ui ? ui->GetPanel("Tutorial_Lanes") : nullptr;
        return panel && panel->GetSceneObject().IsActiveInHierarchy();
    }

    engine::Label* Lesson() const {
        return ui->GetPanel("Tutorial_Lanes")->GetSceneObject().FindComponentInChildren<engine::Label>(true);
    }

    /// Starts the game and taps Play; false when there is no baked content.
    bool PlayFirstRun() {
        if (!world->GetResources().ReadFile("Scenes/Game.json")) return false;
        game::BackKey::Attach(*world);
        engine::Input::Attach(*world);
        world->LoadScene("Scenes/Game.json");
        world.Step();
        controller = GameController::Instance().Get();
        EXPECT_NE(controller, nullptr);
        if (!controller) return true;
        EXPECT_TRUE(StepUntil([&] { return controller->state() == GameController::State::MainMenu; }, 60));
        EXPECT_FALSE(controller->tutorialComplete());
        world.StepSeconds(1);  // the menu's buttons slide in

        ui = game::UI::Instance().Get();
        EXPECT_NE(ui, nullptr);
        engine::UIRoot* root = ui ? engine::UIRoot::Find(ui->GetTransform()) : nullptr;
        EXPECT_NE(root, nullptr);
        if (!root) return true;
        std::vector<engine::Transform*> all;
        root->GetSceneObject().GetComponentsInChildren(all, true);
        engine::SceneObject* play = nullptr;
        for (engine::Transform* transform : all) {
            if (transform->GetName() == "PlayButton" && transform->GetSceneObject().IsActiveInHierarchy()) {
                play = &transform->GetSceneObject();
            }
        }
        EXPECT_NE(play, nullptr);
        if (!play) return true;
        const glm::vec3 local = root->GetTransform().InverseTransformPoint(play->GetTransform().GetPosition());
        const glm::vec2 pixel = root->UnitsToPixel(glm::vec2(local));
        engine::UISystem& widgets = engine::UISystem::Of(*world);
        widgets.PointerDown(0, pixel);
        world.Step();
        widgets.PointerUp(0, pixel);
        world.Step();
        EXPECT_TRUE(StepUntil([&] { return LessonShows(); }, 60))
            << "the run never reached its first lesson; state " << static_cast<int>(controller->state());
        return true;
    }

    test::TestWorld world;
    GameController* controller = nullptr;
    game::UI* ui = nullptr;
};

TEST_F(TutorialScreen, TheFirstRunOpensWithTheLessonOnLanesAndItsKeys) {
    if (!PlayFirstRun()) GTEST_SKIP() << "no baked content";
    if (HasFailure()) return;
    EXPECT_EQ(controller->state(), GameController::State::Endless);
    engine::Label* lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    EXPECT_NE(lesson->GetText().find("Left and Right arrows, or A and D"), std::string::npos) << lesson->GetText();
    // It reads over the run's counters, and a page that pauses the run covers it, frozen though it is.
    const int depth = ui->GetPanel("Tutorial_Lanes")->GetDepth();
    EXPECT_GT(depth, ui->GetPanel("HUDInternal")->GetDepth());
    for (const char* page : {"PauseInternal", "Settings", "Message"}) {
        ASSERT_NE(ui->GetPanel(page), nullptr) << page;
        EXPECT_LT(depth, ui->GetPanel(page)->GetDepth()) << page;
    }
}

TEST_F(TutorialScreen, ACrashInTheLessonPutsTheRunnerBackBeforeItsSignWhichShowsAgain) {
    if (!PlayFirstRun()) GTEST_SKIP() << "no baked content";
    if (HasFailure()) return;
    game::VrokController* player = game::VrokController::Instance().Get();
    ASSERT_NE(player, nullptr);
    const auto along = [player] { return player->m_VrokTransformRoot->GetPosition().z; };
    // Left alone in the middle lane, the runner meets the lesson's first block and is put back.
    float furthest = along();
    ASSERT_TRUE(StepUntil(
        [&] {
            furthest = std::max(furthest, along());
            return along() < furthest - 10;
        },
        10))
        << "no crash put the runner back";
    // Long after the sign's first showing has faded, it shows again: he passed it once more.
    world.StepSeconds(2);
    ASSERT_TRUE(LessonShows());
    engine::Label* lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    EXPECT_GT(lesson->GetAlpha(), 0.9f) << "the lesson reads again after the crash";
    EXPECT_TRUE(player->IsTutorialState());

    // A sign that has faded away reads at once when it is passed again.
    ui->TutorialDisplay("Tutorial_Jump");
    world.StepSeconds(5);
    engine::Label* jump = ui->GetPanel("Tutorial_Jump")->GetSceneObject().FindComponentInChildren<engine::Label>(true);
    ASSERT_NE(jump, nullptr);
    EXPECT_LT(jump->GetAlpha(), 0.1f) << "faded";
    ui->TutorialDisplay("Tutorial_Jump");
    world.Step();
    EXPECT_GT(jump->GetAlpha(), 0.9f) << "shown again from its start";
}

}  // namespace

// The first run as a new player meets it: start-up builds the track, Play is tapped, and the run opens with the
// lesson on changing lanes, which names the keys that do it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "support/TestWorld.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;

TEST(TutorialScreen, TheFirstRunOpensWithTheLessonOnLanesAndItsKeys) {
    test::TestWorld world(test::TestWorld::WithSystems());
    if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
    game::BackKey::Attach(*world);
    engine::Input::Attach(*world);
    world->LoadScene("Scenes/Game.json");
    world.Step();
    GameController* controller = GameController::Instance().Get();
    ASSERT_NE(controller, nullptr);
    const auto stepUntil = [&](const auto& done, float seconds) {
        for (float waited = 0; waited < seconds && !done(); waited += 0.1f) world.StepSeconds(0.1f);
        return done();
    };
    ASSERT_TRUE(stepUntil([&] { return controller->state() == GameController::State::MainMenu; }, 60));
    EXPECT_FALSE(controller->tutorialComplete());
    world.StepSeconds(1);  // the menu's buttons slide in

    game::UI* ui = game::UI::Instance().Get();
    ASSERT_NE(ui, nullptr);
    engine::UIRoot* root = engine::UIRoot::Find(ui->GetTransform());
    ASSERT_NE(root, nullptr);
    std::vector<engine::Transform*> all;
    root->GetSceneObject().GetComponentsInChildren(all, true);
    engine::SceneObject* play = nullptr;
    for (engine::Transform* transform : all) {
        if (transform->GetName() == "PlayButton" && transform->GetSceneObject().IsActiveInHierarchy()) {
            play = &transform->GetSceneObject();
        }
    }
    ASSERT_NE(play, nullptr);
    const glm::vec3 local = root->GetTransform().InverseTransformPoint(play->GetTransform().GetPosition());
    const glm::vec2 pixel = root->UnitsToPixel(glm::vec2(local));
    engine::UISystem& widgets = engine::UISystem::Of(*world);
    widgets.PointerDown(0, pixel);
    world.Step();
    widgets.PointerUp(0, pixel);
    world.Step();

    const auto lessonShows = [&] {
        engine::Panel* panel = ui->GetPanel("Tutorial_Lanes");
        return panel && panel->GetSceneObject().IsActiveInHierarchy();
    };
    ASSERT_TRUE(stepUntil(lessonShows, 60))
        << "the run never reached its first lesson; state " << static_cast<int>(controller->state());
    EXPECT_EQ(controller->state(), GameController::State::Endless);
    engine::Label* lesson =
        ui->GetPanel("Tutorial_Lanes")->GetSceneObject().FindComponentInChildren<engine::Label>(true);
    ASSERT_NE(lesson, nullptr);
    EXPECT_NE(lesson->GetText().find("Left and Right arrows, or A and D"), std::string::npos) << lesson->GetText();
}

}  // namespace

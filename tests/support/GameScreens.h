#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "run/flow/GameController.h"
#include "support/ScreenTaps.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"
#include "ui/screens/PauseMenu.h"

namespace test {

/// The baked game scene with the save store and the game controller, driven by taps as a player would. With
/// RR_SHOT_DIR set, `Shoot` writes a picture of the screen there.
///
/// By default the test's own controller is made before the scene, and the test leads it by hand (`EnterMenu`).
/// A fixture that wants the game's real start-up calls `LoadGame(Start::ToMainMenu)` from its own `SetUp`: the
/// scene's controller then runs until the main menu shows (`Start::ToMainMenuTutorialDone`: a player's who has
/// finished the tutorial, a second later). `BeforeScene` runs before the scene loads, for what its managers read
/// at start-up.
class GameScreens : public ::testing::Test {
protected:
    enum class Start { ByHand, ToMainMenu, ToMainMenuTutorialDone };

    GameScreens() : world(TestWorld::WithSystems()) {}

    virtual void BeforeScene() {}

    void SetUp() override { LoadGame(Start::ByHand); }

    /// Loads the game scene. A fixture's own `SetUp` checks `Ready()` after it.
    void LoadGame(Start start) {
        if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
        game::BackKey::Attach(*world);
        input = &engine::Input::Attach(*world);
        user = &world.Make<game::User>("Store");
        if (start == Start::ByHand) controller = &world.Make<game::GameController>("Controller");
        BeforeScene();
        world->LoadScene("Scenes/Game.json");
        world.Step();
        if (start != Start::ByHand) {
            controller = game::GameController::Instance().Get();
            ASSERT_NE(controller, nullptr);
            for (int frame = 0; frame < 240 && controller->state() != game::GameController::State::MainMenu; ++frame) {
                world.Step();
            }
            ASSERT_EQ(controller->state(), game::GameController::State::MainMenu);
        } else {
            game::LocalisationManager::Instance()->Init();
        }
        ui = game::UI::Instance().Get();
        ASSERT_NE(ui, nullptr);
        root = engine::UIRoot::Find(ui->GetTransform());
        ASSERT_NE(root, nullptr);
        world.Step();
        if (start == Start::ToMainMenuTutorialDone) {
            controller->tutorialComplete(true);
            world.StepSeconds(1);
        }
    }

    /// Whether the scene loaded and the fixture may go on setting up.
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    /// The main menu after start-up, with the tutorial done: the cover fades away and the buttons slide in.
    void EnterMenu() {
        controller->tutorialComplete(true);
        controller->MainMenu();
        ui->LoadingEndCallback();
        world.StepSeconds(1);
    }

    /// Starts the game as a player past the tutorial and plays from the main menu until the run is live. A fixture
    /// checks `Ready()` after it.
    void StartARunPastTheTutorial() {
        LoadGame(Start::ToMainMenuTutorialDone);
        if (Ready()) PlayFromTheMenu();
    }

    /// From the main menu: taps Play and steps until the run is live. A fixture checks `Ready()` after it.
    void PlayFromTheMenu() {
        Tap("PlayButton");
        for (int frame = 0; frame < 1200 && controller->state() != game::GameController::State::Endless; ++frame) {
            world.Step();
        }
        ASSERT_EQ(controller->state(), game::GameController::State::Endless);
    }

    /// A live run with its pause menu showing.
    void EnterPause() {
        EnterMenu();
        controller->GameIntro();
        controller->StartEndless();
        game::PauseMenu::Instance()->ShowMenu();
        world.Step(2);
    }

    /// The first showing object of that name, else the first hidden one.
    engine::SceneObject* Find(std::string_view name) const { return FindNamed(root->GetSceneObject(), name); }

    /// The showing object of that name on the panel, or null.
    engine::SceneObject* FindOn(std::string_view panel, std::string_view name) const {
        engine::Panel* shown = ui->GetPanel(panel);
        engine::SceneObject* found = shown ? FindNamed(shown->GetSceneObject(), name) : nullptr;
        return found && found->IsActiveInHierarchy() ? found : nullptr;
    }

    bool Shows(std::string_view panel) const {
        engine::Panel* found = ui->GetPanel(panel);
        return found && found->GetSceneObject().IsActiveInHierarchy();
    }

    /// Whether an object of that name (any object, not only a panel) shows.
    bool Showing(std::string_view name) const {
        engine::SceneObject* object = Find(name);
        return object && object->IsActiveInHierarchy();
    }

    /// Presses and releases over the middle of the object, a frame each.
    void Tap(engine::SceneObject* object, std::string_view name) {
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << name << " is hidden";
        TapObject(world, *root, *object);
    }
    void Tap(std::string_view name) { Tap(Find(name), name); }
    void TapOn(std::string_view panel, std::string_view name) { Tap(FindOn(panel, name), name); }

    /// Swipes from the middle of the showing object of that name by `units` (screen units).
    void Swipe(std::string_view name, glm::vec2 units) {
        engine::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << name << " is hidden";
        DragObject(world, *root, *object, units);
    }

    /// The back key (Escape), pressed and released a frame apart.
    void PressBack() {
        input->InjectKey(engine::KeyCode::Escape, true);
        world.Step();
        input->InjectKey(engine::KeyCode::Escape, false);
        world.Step();
    }

    /// The text of the label on the object named `path`, whose first part may be any object's name.
    std::string TextOf(std::string_view path) const {
        const size_t slash = path.find('/');
        engine::SceneObject* object = Find(path.substr(0, slash));
        if (object && slash != std::string_view::npos) object = object->Find(path.substr(slash + 1));
        return LabelText(object);
    }

    /// A whole number from the save store, 0 when unset.
    int32_t Stored(std::string_view key) const {
        int32_t value = 0;
        user->GetSetting(key, value);
        return value;
    }

    /// With RR_SHOT_DIR set, draws the screen at 1280x720 (or at each of `sizes`) and writes the picture there.
    void Shoot(std::string_view name, std::initializer_list<glm::ivec2> sizes = {{1280, 720}}) {
        if (!camera && backdrop) {
            camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>().Get();
            camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
            camera->SetBackgroundColor({0.25f, 0.78f, 0.80f, 1});
        }
        ShootScreen(world, name, Draw::WhenAsked, sizes);
    }

    TestWorld world;
    engine::Input* input = nullptr;
    game::User* user = nullptr;
    game::GameController* controller = nullptr;
    game::UI* ui = nullptr;
    engine::UIRoot* root = nullptr;
    engine::Camera* camera = nullptr;
    /// Whether `Shoot` draws a plain backdrop behind the screens; off where the scene's own camera is looked at.
    bool backdrop = true;
};

}  // namespace test

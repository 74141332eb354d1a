#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"

namespace test {

/// The baked game scene with the save store and the game controller, driven by taps as a player would. With
/// RR_SHOT_DIR set, `Shoot` writes a picture of the screen there. `BeforeScene` runs before the scene loads, for
/// what its managers read at start-up.
class GameScreens : public ::testing::Test {
protected:
    static TestWorld::Options WithSystems() {
        TestWorld::Options options;
        options.withSystems = true;
        return options;
    }

    GameScreens() : world(WithSystems()) {}

    virtual void BeforeScene() {}

    void SetUp() override {
        if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
        game::BackKey::Attach(*world);
        engine::Input::Attach(*world);
        world.Make<game::User>("Store");
        controller = &world.Make<game::GameController>("Controller");
        BeforeScene();
        world->LoadScene("Scenes/Game.json");
        world.Step();
        game::LocalisationManager::Instance()->Init();
        ui = game::UI::Instance().Get();
        ASSERT_NE(ui, nullptr);
        root = engine::UIRoot::Find(ui->GetTransform());
        ASSERT_NE(root, nullptr);
        world.Step();
    }

    /// The main menu after start-up, with the tutorial done.
    void EnterMenu() {
        controller->tutorialComplete(true);
        controller->MainMenu();
        ui->LoadingEndCallback();
        world.StepSeconds(1);
    }

    /// The first showing object of that name, else the first hidden one.
    engine::SceneObject* Find(std::string_view name) const {
        std::vector<engine::Transform*> all;
        root->GetSceneObject().GetComponentsInChildren(all, true);
        engine::SceneObject* hidden = nullptr;
        for (engine::Transform* transform : all) {
            if (transform->GetName() != name) continue;
            if (transform->GetSceneObject().IsActiveInHierarchy()) return &transform->GetSceneObject();
            if (!hidden) hidden = &transform->GetSceneObject();
        }
        return hidden;
    }

    bool Shows(std::string_view panel) const {
        engine::Panel* found = ui->GetPanel(panel);
        return found && found->GetSceneObject().IsActiveInHierarchy();
    }

    /// Presses and releases over the middle of the object, a frame each.
    void Tap(std::string_view name) {
        engine::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << name << " is hidden";
        const glm::vec3 local = root->GetTransform().InverseTransformPoint(object->GetTransform().GetPosition());
        const glm::vec2 pixel = root->UnitsToPixel(glm::vec2(local));
        engine::UISystem& widgets = engine::UISystem::Of(*world);
        widgets.PointerDown(0, pixel);
        world.Step();
        widgets.PointerUp(0, pixel);
        world.Step();
    }

    std::string TextOf(std::string_view name) const {
        engine::SceneObject* object = Find(name);
        engine::Label* label = object ? object->FindComponent<engine::Label>() : nullptr;
        return label ? label->GetText() : std::string("(no label)");
    }

    void Shoot(std::string_view name) {
        const char* folder = std::getenv("RR_SHOT_DIR");
        if (!folder) return;
        engine::RenderSystem* renderer = world->GetSystem<engine::RenderSystem>();
        if (!renderer) return;
        if (!camera) {
            camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>().Get();
            camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
            camera->SetBackgroundColor({0.25f, 0.78f, 0.80f, 1});
        }
        OffscreenContext context(1280, 720);
        if (!context.Ok() || !renderer->AttachGraphics(1280, 720)) return;
        world.Step(2);
        std::shared_ptr<engine::Texture> picture = renderer->CaptureScreen();
        renderer->DetachGraphics();
        if (picture) std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary) << picture->EncodeToPng();
    }

    TestWorld world;
    game::GameController* controller = nullptr;
    game::UI* ui = nullptr;
    engine::UIRoot* root = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace test

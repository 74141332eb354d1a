#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/SpriteAtlas.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "support/TestWorld.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"
#include "ui/screens/UIScreen.h"

namespace test {

/// A screen for tests whose panel name is a field, so one type serves as many screens.
class NamedScreen : public game::UIScreen {
    DESCRIBED(NamedScreen);

public:
    std::string_view m_ScreenName() const override { return m_Name; }
    void ShowMenu() override {
        ++shows;
        UIScreen::ShowMenu();
    }
    void ShowMenu_InvokeNextFrame() override { ++hooks; }

    std::string m_Name;
    int shows = 0;
    int hooks = 0;
};

/// A UI as the game lays it out: a scene root, the UI root with the manager under it, a "Fade" panel with its
/// tween and sprite, and screens added before the manager is created. The window is 1280 x 720.
class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        ui = &engine::UISystem::Of(*world);
        input = &engine::Input::Attach(*world);
        game::BackKey::Attach(*world);
        scene = engine::SceneObject::Create("Game");
        root = engine::SceneObject::Create("UI Root", scene);
        root->AddComponent<engine::UIRoot>();
        atlas = std::make_shared<engine::SpriteAtlas>(std::make_shared<engine::Image>(32, 32, glm::u8vec4(255)));
        atlas->Add({.name = "Box", .x = 0, .y = 0, .width = 32, .height = 32});

        engine::Ref<engine::SceneObject> fade = MakePanel("Fade", 100);
        engine::Sprite& cover = MakeSprite("ManagedSprite Fade", fade, {0, 0}, {1400, 800});
        fadeTween = cover.GetSceneObject().AddComponent<engine::TweenAlpha>().Get();
        fadeTween->from = 1;
        fadeTween->to = 0;
        fadeTween->SetDuration(0.5f);
        fadeTween->SetFactor(1);  // the screen has been uncovered
        fadeTween->SetEnabled(false);
    }

    /// Makes the manager: panels made after this are not registered.
    game::UI& CreateManager() {
        manager = engine::SceneObject::Create("UI", root)->AddComponent<game::UI>().Get();
        fadeTween->SetOnFinished([this] { manager->FadeCallback(); });
        return *manager;
    }

    engine::Ref<engine::SceneObject> MakePanel(std::string_view name, int depth = 0,
                                               engine::Ref<engine::SceneObject> parent = {}) {
        auto object = engine::SceneObject::Create(name, parent ? parent : root);
        object->AddComponent<engine::Panel>()->SetDepth(depth);
        return object;
    }

    engine::Sprite& MakeSprite(std::string_view name, engine::Ref<engine::SceneObject> parent, glm::vec2 at,
                               glm::ivec2 size) {
        auto object = engine::SceneObject::Create(name, parent);
        engine::Sprite& sprite = *object->AddComponent<engine::Sprite>();
        sprite.SetAtlas(atlas);
        sprite.SetSpriteName("Box");
        sprite.SetDimensions(size.x, size.y);
        object->GetTransform().SetLocalPosition(glm::vec3(at, 0));
        return sprite;
    }

    /// A tappable button on a panel, running `onClick`.
    engine::Button& MakeButton(std::string_view name, engine::Ref<engine::SceneObject> panel, glm::vec2 at,
                               engine::Callback<> onClick = {}) {
        engine::Sprite& sprite = MakeSprite(name, panel, at, {160, 80});
        sprite.GetSceneObject().AddComponent<engine::BoxCollider2D>()->FitTo(sprite);
        engine::Button& button = *sprite.GetSceneObject().AddComponent<engine::Button>();
        if (onClick) button.SetOnClick(std::move(onClick));
        return button;
    }

    /// A screen on an always-active holder, owning the panel named `name`.
    template <class S = NamedScreen>
    S& MakeScreen(std::string_view name, bool popup = false) {
        auto holder = engine::SceneObject::Create(fmt::format("{} Screen", name), root);
        MakePanel(name, popup ? 10 : 0, holder);
        S& screen = *holder->AddComponent<S>();
        screen.m_Name = name;
        screen.m_Popup = popup;
        return screen;
    }

    engine::Panel* PanelOf(std::string_view name) const { return manager->GetPanel(name); }
    bool Shows(std::string_view name) const {
        engine::Panel* panel = PanelOf(name);
        return panel && panel->GetSceneObject().IsActiveInHierarchy();
    }

    /// Presses and releases at a point in screen units, a frame each.
    void Tap(glm::vec2 units) {
        const glm::vec2 pixel = root->GetComponent<engine::UIRoot>()->UnitsToPixel(units);
        ui->PointerDown(0, pixel);
        world.Step();
        ui->PointerUp(0, pixel);
        world.Step();
    }

    /// Presses and releases the device back key, a frame each.
    void PressBack() {
        input->InjectKey(engine::KeyCode::Escape, true);
        world.Step();
        input->InjectKey(engine::KeyCode::Escape, false);
        world.Step();
    }

    TestWorld world;
    engine::UISystem* ui = nullptr;
    engine::Input* input = nullptr;
    engine::Ref<engine::SceneObject> scene;
    engine::Ref<engine::SceneObject> root;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    engine::TweenAlpha* fadeTween = nullptr;
    game::UI* manager = nullptr;
};

}  // namespace test

#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UIRoot.h"
#include "support/ScreenTaps.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace test {

/// The authored run screens alone (no game scene), cloned into a world that draws, with the texts loaded, and
/// driven by taps. Objects are found by `first/rest` paths: `first` at any depth, `rest` below it. `Shoot` always
/// draws (the picture must come) and writes it when RR_SHOT_DIR is set.
class UIScreens : public ::testing::Test {
protected:
    UIScreens() : world(TestWorld::WithSystems()) {}

    /// Makes the managers the screens ask for, before the texts load and the screens are cloned.
    virtual void BeforeScreens() {}

    /// The screens with a plain backdrop, faded in at once; false without baked content.
    bool LoadScreens() {
        engine::Ref<engine::SceneObject> source = world->GetResources().LoadTemplate("Screens/UI.json");
        if (!source) return false;
        engine::Camera& camera = *engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({0.25f, 0.78f, 0.80f, 1});
        BeforeScreens();
        engine::SceneObject::Create("Localisation")->AddComponent<game::LocalisationManager>()->Init();
        uiRoot = source->Clone();
        manager = game::UI::Instance().Get();
        world.Step();
        if (manager) manager->FadeScreen(false, engine::Color::kBlack, {}, 0);
        return manager != nullptr;
    }

    engine::SceneObject* Find(std::string_view path) const { return FindPath(*uiRoot, path); }

    bool Shows(std::string_view path) const {
        engine::SceneObject* object = Find(path);
        return object && object->IsActiveInHierarchy();
    }

    /// Presses and releases on the middle of the object at `path`, a frame each.
    void Tap(std::string_view path) {
        engine::SceneObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->IsActiveInHierarchy()) << path << " is hidden";
        TapObject(world, *uiRoot->FindComponent<engine::UIRoot>(), *target);
    }

    std::string Text(std::string_view path) const { return LabelText(Find(path)); }

    void Shoot(std::string_view name, std::initializer_list<glm::ivec2> sizes = {{1280, 720}}) {
        ShootScreen(world, name, Draw::Always, sizes);
    }

    TestWorld world;
    engine::Ref<engine::SceneObject> uiRoot;
    game::UI* manager = nullptr;
};

}  // namespace test

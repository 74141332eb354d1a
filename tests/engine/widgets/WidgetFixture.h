#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/SpriteAtlas.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "support/TestWorld.h"

namespace test {

inline ::testing::AssertionResult Near(const glm::vec4& actual, const glm::vec4& expected);
/// Positions computed through world space compare within a thousandth of a unit.
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    return Near(glm::vec4(actual, 0), glm::vec4(expected, 0));
}

/// Screen positions pass through the root's scale and back, so they compare within a thousandth of a unit.
inline ::testing::AssertionResult Near(const glm::vec4& actual, const glm::vec4& expected) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec4(1e-3f)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") instead of (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ", " << expected.w << ")";
}

/// A screen for widget tests: a UI root with one panel, a 1280 x 720 window, a small atlas and the game's fonts.
class WidgetFixture : public ::testing::Test {
protected:
    static constexpr const char* kBoldFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    WidgetFixture() : WidgetFixture(TestWorld::Options{}) {}
    explicit WidgetFixture(TestWorld::Options options) : world(options) {
        ui = &engine::UISystem::Of(*world);
        root = engine::SceneObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        panelObject = engine::SceneObject::Create("Panel", root);
        panel = panelObject->AddComponent<engine::Panel>().Get();
        atlas = std::make_shared<engine::SpriteAtlas>(std::make_shared<engine::Image>(64, 64, glm::u8vec4(255)));
        atlas->Add({.name = "Box",
                    .x = 0,
                    .y = 0,
                    .width = 32,
                    .height = 32,
                    .borderLeft = 8,
                    .borderRight = 8,
                    .borderTop = 8,
                    .borderBottom = 8});
        atlas->Add({.name = "Dot", .x = 32, .y = 32, .width = 16, .height = 16});
    }

    static std::shared_ptr<engine::Font> BoldFont() {
        static std::shared_ptr<engine::Font> font = [] {
            auto bold = engine::Font::FromFile(kBoldFont);
            if (bold) bold->SetFallback(engine::Font::FromFile(kFallbackFont));
            return bold;
        }();
        return font;
    }

    /// A child object of `parent` (the panel when none) with a component of type T.
    template <class T>
    T& Make(std::string_view name, engine::Ref<engine::SceneObject> parent = {}) {
        auto object = engine::SceneObject::Create(name, parent ? parent : panelObject);
        return *object->AddComponent<T>();
    }

    /// A sprite of the test atlas with a collider, so that it takes pointer events.
    engine::Sprite& MakeTouchable(std::string_view name, glm::vec2 position, glm::ivec2 size, int depth = 0,
                                  engine::Ref<engine::SceneObject> parent = {}) {
        engine::Sprite& sprite = Make<engine::Sprite>(name, parent);
        sprite.SetAtlas(atlas);
        sprite.SetSpriteName("Box");
        sprite.SetDimensions(size.x, size.y);
        sprite.SetDepth(depth);
        sprite.GetTransform().SetLocalPosition(glm::vec3(position, 0));
        sprite.GetSceneObject().AddComponent<engine::BoxCollider2D>()->FitTo(sprite);
        return sprite;
    }

    /// A window pixel for a point in screen units.
    glm::vec2 Pixel(glm::vec2 units) const { return root->GetComponent<engine::UIRoot>()->UnitsToPixel(units); }

    /// Presses and releases at a point in screen units, a frame each.
    void Tap(glm::vec2 units, int id = 0) {
        ui->PointerDown(id, Pixel(units));
        world.Step();
        ui->PointerUp(id, Pixel(units));
        world.Step();
    }

    /// Presses at `from`, moves to `to` in `steps` frames, and releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10, int id = 0) {
        ui->PointerDown(id, Pixel(from));
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            ui->PointerMove(id, Pixel(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
            world.Step();
        }
        ui->PointerUp(id, Pixel(to));
        world.Step();
    }

    TestWorld world;
    engine::UISystem* ui = nullptr;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> panelObject;
    engine::Panel* panel = nullptr;
    std::shared_ptr<engine::SpriteAtlas> atlas;
};

}  // namespace test

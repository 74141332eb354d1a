// Every window of the baked screens keeps its title clear of the buttons in its row and inside its frame, with
// titles as long as the game's languages make them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Units that a title's box keeps from a button beside it: the gap at which the two no longer read as touching.
constexpr float kClearance = 16;

/// The box of what lies under `object` in the space of `frame`: x0, y0, x1, y1.
glm::vec4 BoxIn(const Transform& frame, const SceneObject& object) {
    const WidgetBounds bounds = Widget::CalculateRelativeBounds(frame, object.GetTransform());
    return {bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y};
}

// A title, then one in each of the scripts whose titles ran under their close buttons, then one that no window
// holds at full size.
constexpr const char* kTitles[] = {"Settings", "Монеты: пополнить", "Daha fazla Altın al", "スペシャルオファー",
                                   "Erikoistarjous kaikille pelaajille tänään"};

TEST(WindowTitleTest, EveryWindowTitleKeepsClearOfTheButtonsInItsRow) {
    test::TestWorld world(test::TestWorld::WithSystems());
    Resources& resources = world->GetResources();
    const std::filesystem::path screens = std::filesystem::path(resources.ContentFolder()) / "Screens";
    if (!std::filesystem::exists(screens)) GTEST_SKIP() << "no baked content";
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    root->AddComponent<UIRoot>();

    int titles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(screens)) {
        const std::string path = "Screens/" + entry.path().filename().string();
        Ref<SceneObject> source = resources.LoadTemplate(path);
        if (!source) continue;
        Ref<SceneObject> screen = source->Clone(root);
        for (SceneObject* panel : screen->GetChildren()) panel->SetActive(true);
        std::vector<Label*> labels;
        screen->GetComponentsInChildren(labels, false);
        for (Label* found : labels) {
            // A window's title: the label that its frame holds first.
            const Transform* parent = found->GetTransform().GetParent();
            const Sprite* window = parent ? parent->GetSceneObject().FindComponent<Sprite>() : nullptr;
            const std::vector<SceneObject*> beside =
                parent ? parent->GetSceneObject().GetChildren() : std::vector<SceneObject*>();
            if (!window || window->GetSpriteName() != "Window" || beside.empty() ||
                beside.front() != &found->GetSceneObject()) {
                continue;
            }
            Label& label = *found;
            const Transform& frame = *parent;
            const glm::vec4 edges = window->GetDrawingDimensions();
            std::vector<Button*> buttons;
            frame.GetParent()->GetSceneObject().GetComponentsInChildren(buttons, false);
            ++titles;
            for (const char* text : kTitles) {
                SCOPED_TRACE(path + ": " + text);
                label.SetText(text);
                world.Step();
                const glm::vec4 title = BoxIn(frame, label.GetSceneObject());
                EXPECT_GE(title.x, edges.x) << "past the frame's left edge";
                EXPECT_LE(title.z, edges.z) << "past the frame's right edge";
                EXPECT_LE(label.GetPrintedSizeOfText().x, label.GetWidth() + 1.0f) << "wider than its box";
                for (const Button* button : buttons) {
                    const glm::vec4 box = BoxIn(frame, button->GetSceneObject());
                    const bool inRow = box.y < title.w && box.w > title.y;
                    const bool backdrop = box.x <= title.x && box.z >= title.z;
                    if (!inRow || backdrop) continue;
                    EXPECT_TRUE(box.x >= title.z + kClearance || box.z <= title.x - kClearance)
                        << button->GetSceneObject().GetName() << " at [" << box.x << ", " << box.z
                        << "] against the title at [" << title.x << ", " << title.z << "]";
                }
            }
        }
        SceneObject::Destroy(screen);
        world.Step();
    }
    EXPECT_GT(titles, 30) << "the windows of the game's screens";
}

}  // namespace

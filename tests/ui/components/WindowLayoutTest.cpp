// The windows of the baked screens: each holds what it draws, and keeps its title clear of the buttons in its row
// and inside its frame, with titles as long as the game's languages make them.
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
// Units of a frame's edge that its border covers.
constexpr float kBorder = 8;

/// The box of what lies under `object` in the space of `frame`: x0, y0, x1, y1.
glm::vec4 BoxIn(const Transform& frame, const SceneObject& object) {
    const WidgetBounds bounds = Widget::CalculateRelativeBounds(frame, object.GetTransform());
    return {bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y};
}

// A title, then one in each of the scripts whose titles ran under their close buttons, then one that no window
// holds at full size.
constexpr const char* kTitles[] = {"Settings", "Монеты: пополнить", "Daha fazla Altın al", "スペシャルオファー",
                                   "Erikoistarjous kaikille pelaajille tänään"};

/// Calls `visit(path, frame, title)` for each window frame of each baked screen, with its panels showing: a frame
/// is a sprite drawn as a window, its title the label that it holds first. False without baked content.
template <class Visit>
bool ForEachWindow(test::TestWorld& world, Visit visit) {
    Resources& resources = world->GetResources();
    const std::filesystem::path screens = std::filesystem::path(resources.ContentFolder()) / "Screens";
    if (!std::filesystem::exists(screens)) return false;
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    for (const auto& entry : std::filesystem::directory_iterator(screens)) {
        const std::string path = "Screens/" + entry.path().filename().string();
        Ref<SceneObject> source = resources.LoadTemplate(path);
        if (!source) continue;
        Ref<SceneObject> screen = source->Clone(root);
        screen->SetActive(true);  // a page of a menu stays hidden until its menu opens it
        for (SceneObject* panel : screen->GetChildren()) panel->SetActive(true);
        world.Step();
        std::vector<Sprite*> sprites;
        screen->GetComponentsInChildren(sprites, false);
        for (Sprite* frame : sprites) {
            if (frame->GetSpriteName() != "Window" || frame->GetSceneObject().GetChildren().empty()) continue;
            Label* title = frame->GetSceneObject().GetChildren().front()->FindComponent<Label>();
            if (title) visit(path, *frame, *title);
        }
        SceneObject::Destroy(screen);
        world.Step();
    }
    return true;
}

// What a window draws stays inside its frame, a border's width in: a label whose box runs past the edge shows its
// text there once it is long enough (a title over the top edge, a long word past the side), and a button on the edge
// looks as if it fell off.
TEST(WindowLayoutTest, EveryWindowHoldsWhatItDraws) {
    test::TestWorld world(test::TestWorld::WithSystems());
    int windows = 0;
    const bool baked = ForEachWindow(world, [&](const std::string& path, Sprite& frame, Label&) {
        ++windows;
        const glm::vec4 outer = frame.GetDrawingDimensions();
        const glm::vec4 inner = outer + glm::vec4(kBorder, kBorder, -kBorder, -kBorder);
        std::vector<Widget*> drawn;
        frame.GetSceneObject().GetComponentsInChildren(drawn, false);
        for (const Widget* widget : drawn) {
            if (widget == &frame) continue;
            const SceneObject& object = widget->GetSceneObject();
            const glm::vec4 box = BoxIn(frame.GetTransform(), object);
            // A label's box stands taller than its letters: it only has to keep inside the frame's outer edge.
            const bool label = dynamic_cast<const Label*>(widget) != nullptr;
            const glm::vec4 edges = label ? glm::vec4(inner.x, outer.y, inner.z, outer.w) : inner;
            const bool inside = box.x >= edges.x && box.y >= edges.y && box.z <= edges.z && box.w <= edges.w;
            EXPECT_TRUE(inside) << path << ": " << object.GetName() << " at [" << box.x << ", " << box.y << ", "
                                << box.z << ", " << box.w << "] in a frame of [" << edges.x << ", " << edges.y << ", "
                                << edges.z << ", " << edges.w << "]";
        }
    });
    if (!baked) GTEST_SKIP() << "no baked content";
    EXPECT_GT(windows, 30) << "the windows of the game's screens";
}

TEST(WindowLayoutTest, EveryWindowTitleKeepsClearOfTheButtonsInItsRow) {
    test::TestWorld world(test::TestWorld::WithSystems());
    int titles = 0;
    const bool baked = ForEachWindow(world, [&](const std::string& path, Sprite& window, Label& label) {
        ++titles;
        const Transform& frame = window.GetTransform();
        const glm::vec4 edges = window.GetDrawingDimensions();
        std::vector<Button*> buttons;
        frame.GetParent()->GetSceneObject().GetComponentsInChildren(buttons, false);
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
    });
    if (!baked) GTEST_SKIP() << "no baked content";
    EXPECT_GT(titles, 30) << "the windows of the game's screens";
}

}  // namespace

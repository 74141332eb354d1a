/*
 * Checks the GUI source that reads the engine's Input, first by calling Read and comparing fields,
 * then end to end, where an injected touch has to come out as a click in a window. Injected events
 * show only after a world step, so both tests step between injecting and looking.
 */
#include "engine/debuggui/InputDebugGuiSource.h"

#include <gtest/gtest.h>

#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

/// A window with one button, counting its clicks.
class ClickCounter final : public Component {
    DESCRIBED(ClickCounter);

public:
    void OnDebugGui() override {
        DebugGui::BeginWindow("Counter", m_Rect);
        if (DebugGui::Button("Press me", {120, 40})) ++m_Clicks;
        m_ButtonRect = DebugGui::GetLastItemRect();
        DebugGui::EndWindow();
    }

    Rect m_Rect{100, 50, 300, 200};
    Rect m_ButtonRect;
    int m_Clicks = 0;
};

DESCRIBE(ClickCounter, Component) {}

TEST(InputDebugGuiSource, ReadsPointerButtonsKeysAndText) {
    test::TestWorld world;
    Input& input = Input::Attach(*world);
    input.InjectMouseMove({30, 40});
    input.InjectMouseButton(Input::kRightButton, true);
    input.InjectKey(KeyCode::Return, true);
    input.InjectKey(KeyCode::LeftShift, true);
    input.InjectText("é");
    world.Step();
    DebugGuiInput read;
    // The source is handed no Input and has to find the one attached to the world.
    InputDebugGuiSource().Read(read);
    EXPECT_EQ(read.pointer, glm::vec2(30, 40));
    EXPECT_FALSE(read.buttons[0]);
    EXPECT_TRUE(read.buttons[1]);
    // Key codes are translated to the GUI's own keys: Return arrives as Enter, and the left shift
    // key as the shift flag.
    EXPECT_TRUE(read.keys[static_cast<size_t>(DebugGuiKey::Enter)]);
    EXPECT_FALSE(read.keys[static_cast<size_t>(DebugGuiKey::Tab)]);
    EXPECT_TRUE(read.shift);
    EXPECT_FALSE(read.control);
    EXPECT_EQ(read.text, "é");
}

TEST(InputDebugGuiSource, ATapOnAButtonClicksItWithNoOtherSourceSet) {
    test::TestWorld::Options options;
    options.withSystems = true;
    test::TestWorld world(options);
    Input& input = Input::Attach(*world);
    ClickCounter& counter = world.Make<ClickCounter>();
    // Draws the window once, so that the button's rectangle is known before the touch is aimed.
    world.Step();
    const float height = world->GetSystem<RenderSystem>()->GetScreenSize().y;
    // Touches count y from the bottom, the GUI from the top, hence the subtraction from the
    // height.
    const glm::vec2 centre(counter.m_Rect.x + counter.m_ButtonRect.x + counter.m_ButtonRect.width / 2,
                           height - (counter.m_Rect.y + counter.m_ButtonRect.y + counter.m_ButtonRect.height / 2));
    input.InjectTouch(1, TouchPhase::Began, centre);
    world.Step(2);
    // Ends where it began, so press and release both fall on the button.
    input.InjectTouch(1, TouchPhase::Ended, centre);
    world.Step(2);
    EXPECT_EQ(counter.m_Clicks, 1);
}

}  // namespace

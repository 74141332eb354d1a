/*
 * Drives the debug GUI through whole world steps. A component draws its window from the OnDebugGui
 * hook, a scripted source supplies pointer and button state, and the tests read back clicks,
 * rectangles and the batches that the pass made. The window records its button's rectangle while
 * drawing, so a test steps once before it aims at the button. Input set between two steps is seen
 * by the next one, which is why pointing, pressing and releasing each get a step.
 */
#include "engine/debuggui/DebugGui.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/debuggui/DebugGuiSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

/// Input that a test sets by hand, frame by frame.
class ScriptedInput final : public DebugGuiInputSource {
public:
    // The whole state is copied at each read and m_Next is left alone, so a button set to true
    // stays held over later steps until the test lets it go.
    void Read(DebugGuiInput& input) override { input = m_Next; }
    DebugGuiInput m_Next;
};

/// A window at (100, 50) with one button, as a console screen draws it.
class ButtonWindow final : public Component {
    DESCRIBED(ButtonWindow);

public:
    void OnDebugGui() override {
        if (!m_Shown) return;
        DebugGui::BeginWindow("Test window", m_Rect);
        DebugGui::Label("Frame rate");
        if (DebugGui::Button("Press me", {120, 40})) ++m_Clicks;
        // Has to come straight after the button, since another item in between would be the last
        // one instead.
        m_ButtonRect = DebugGui::GetLastItemRect();
        // Thrown between BeginWindow and EndWindow, so the window's scope is still open when the
        // exception leaves the hook.
        if (m_Throw) throw std::runtime_error("a slip inside the window");
        DebugGui::EndWindow();
    }

    // Goes both ways: the component places the window here, and dragging the window writes its new
    // place back.
    Rect m_Rect{100, 50, 300, 200};
    // Measured from the window's corner, not the screen's, and filled only once the window has
    // been drawn.
    Rect m_ButtonRect;
    int m_Clicks = 0;
    bool m_Throw = false;
    bool m_Shown = true;
};

DESCRIBE(ButtonWindow, Component) {}

test::TestWorld MakeWorld() {
    test::TestWorld::Options options;
    options.withSystems = true;
    return test::TestWorld(options);
}

/// The screen pixel at the middle of the button, from the bottom left.
glm::vec2 ButtonCentre(const ButtonWindow& window, float screenHeight, float scale = 1) {
    const float x = window.m_Rect.x + window.m_ButtonRect.x + window.m_ButtonRect.width / 2;
    const float y = window.m_Rect.y + window.m_ButtonRect.y + window.m_ButtonRect.height / 2;
    // The GUI counts y down from the top, the pointer counts it up from the bottom. A 120 by 40
    // button at (10, 30) in the window at (100, 50) has its middle at (170, 100); at scale 2 that
    // is the pixel (340, screenHeight - 200).
    return {x * scale, screenHeight - y * scale};
}

TEST(DebugGui, WindowWithAButtonBecomesScreenBatchesOverEverything) {
    test::TestWorld world = MakeWorld();
    world.Make<ButtonWindow>();
    world.Step();
    const DebugGuiSystem& gui = *world->GetSystem<DebugGuiSystem>();
    ASSERT_FALSE(gui.GetBatches().empty());
    const float screenHeight = world->GetSystem<RenderSystem>()->GetScreenSize().y;
    for (const ScreenBatch& batch : gui.GetBatches()) {
        EXPECT_EQ(batch.texture, gui.GetFontTexture()) << "text and shapes draw from the font atlas";
        EXPECT_EQ(batch.depth, DebugGuiSystem::kScreenDepth);
        ASSERT_FALSE(batch.indices.empty());
        // An index past the vertices would make the renderer read outside the batch.
        for (uint32_t index : batch.indices) ASSERT_LT(index, batch.vertices.size());
        for (const ScreenVertex& vertex : batch.vertices) {
            // Inside the window, measured in pixels from the bottom left; the smoothed border reaches a little out.
            constexpr float kFringe = 2;
            // The window covers x from 100 to 400 and y from 50 to 250 counted from the top, which
            // is screenHeight - 250 to screenHeight - 50 from the bottom.
            EXPECT_GE(vertex.position.x, 100 - kFringe);
            EXPECT_LE(vertex.position.x, 400 + kFringe);
            EXPECT_GE(vertex.position.y, screenHeight - 250 - kFringe);
            EXPECT_LE(vertex.position.y, screenHeight - 50 + kFringe);
        }
    }
    EXPECT_GT(gui.GetFontTexture()->GetWidth(), 0);
}

TEST(DebugGui, ClickOnTheButtonGoesThroughOnceAtTheScaleSet) {
    for (float scale : {1.0f, 2.0f}) {
        test::TestWorld world = MakeWorld();
        auto& input = world->SetService<DebugGuiInputSource>(std::make_unique<ScriptedInput>());
        auto& scripted = static_cast<ScriptedInput&>(input);
        ButtonWindow& window = world.Make<ButtonWindow>();
        DebugGui::SetScale(scale);
        // Lays the window out once, so that ButtonCentre has a rectangle to work from.
        world.Step();
        const float screenHeight = world->GetSystem<RenderSystem>()->GetScreenSize().y;
        scripted.m_Next.pointer = ButtonCentre(window, screenHeight, scale);
        world.Step();
        scripted.m_Next.buttons[0] = true;
        // Held for two steps, to show that neither the press nor holding on counts as a click.
        world.Step(2);
        EXPECT_EQ(window.m_Clicks, 0) << "a button acts when it is let go";
        scripted.m_Next.buttons[0] = false;
        // The steps after the release must not count the same click again.
        world.Step(3);
        EXPECT_EQ(window.m_Clicks, 1) << "scale " << scale;

        // A press outside the button does nothing.
        scripted.m_Next.pointer = {5, 5};
        scripted.m_Next.buttons[0] = true;
        world.Step();
        scripted.m_Next.buttons[0] = false;
        world.Step();
        EXPECT_EQ(window.m_Clicks, 1);
    }
}

// The console is shut nearly always: the pass then builds no GUI frame at all, and still opens one the moment a
// window is shown, which then works at once.
TEST(DebugGui, WhileEveryWindowIsShutNoFrameIsBuiltAndAWindowShownLaterTakesClicks) {
    test::TestWorld world = MakeWorld();
    auto& scripted =
        static_cast<ScriptedInput&>(world->SetService<DebugGuiInputSource>(std::make_unique<ScriptedInput>()));
    ButtonWindow& window = world.Make<ButtonWindow>();
    const DebugGuiSystem& gui = *world->GetSystem<DebugGuiSystem>();
    window.m_Shown = false;
    // The hook still runs in these steps but returns before it calls the GUI.
    world.Step(5);
    EXPECT_FALSE(gui.BuiltFrame());
    EXPECT_TRUE(gui.GetBatches().empty());
    EXPECT_EQ(gui.GetFontTexture(), nullptr) << "nor is its font's atlas made";

    window.m_Shown = true;
    world.Step();
    EXPECT_TRUE(gui.BuiltFrame());
    EXPECT_FALSE(gui.GetBatches().empty());
    scripted.m_Next.pointer = ButtonCentre(window, world->GetSystem<RenderSystem>()->GetScreenSize().y);
    world.Step();
    scripted.m_Next.buttons[0] = true;
    world.Step();
    scripted.m_Next.buttons[0] = false;
    world.Step();
    EXPECT_EQ(window.m_Clicks, 1);

    window.m_Shown = false;
    world.Step();
    EXPECT_FALSE(gui.BuiltFrame());
    EXPECT_TRUE(gui.GetBatches().empty()) << "a shut window leaves nothing on the screen";
}

TEST(DebugGui, DraggingTheWindowMovesItsRectangle) {
    test::TestWorld world = MakeWorld();
    auto& scripted =
        static_cast<ScriptedInput&>(world->SetService<DebugGuiInputSource>(std::make_unique<ScriptedInput>()));
    ButtonWindow& window = world.Make<ButtonWindow>();
    world.Step();
    const float screenHeight = world->GetSystem<RenderSystem>()->GetScreenSize().y;
    // Ten units right of and below the window's corner at (100, 50), so the press lands on the
    // window and not on its button.
    scripted.m_Next.pointer = {110, screenHeight - 60};  // an empty corner of the window
    world.Step();
    scripted.m_Next.buttons[0] = true;
    world.Step();
    scripted.m_Next.pointer += glm::vec2(40, -30);
    world.Step(2);
    scripted.m_Next.buttons[0] = false;
    world.Step();
    // The pointer went 40 right and, as its y counts upwards, 30 down: 100 + 40 = 140 and 50 + 30
    // = 80.
    EXPECT_FLOAT_EQ(window.m_Rect.x, 140);
    EXPECT_FLOAT_EQ(window.m_Rect.y, 80);

    // A rectangle the caller changes wins over where the window was dragged.
    window.m_Rect.x = 10;
    world.Step();
    EXPECT_FLOAT_EQ(window.m_Rect.x, 10);
}

TEST(DebugGui, AHookThatThrowsMidWindowCostsOnlyItsOwnWindow) {
    test::TestWorld world = MakeWorld();
    ButtonWindow& broken = world.Make<ButtonWindow>("Broken");
    broken.m_Throw = true;
    world.Step(2);
    // One exception for each of the two steps: a hook that threw is called again in the next
    // frame.
    EXPECT_EQ(world->ExceptionCount(), 2);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "scopes were left open"));
    EXPECT_FALSE(world->GetSystem<DebugGuiSystem>()->GetBatches().empty()) << "the pass still ends and draws";
}

TEST(DebugGui, CallsOutsideTheGuiPassDoNothing) {
    test::TestWorld world = MakeWorld();
    Rect rect{0, 0, 10, 10};
    // No step is running here, so there is no pass for the window to belong to.
    DebugGui::BeginWindow("Nowhere", rect);
    EXPECT_FALSE(DebugGui::Button("Press me"));
    bool value = false;
    EXPECT_FALSE(DebugGui::Toggle("Tick", value));
    DebugGui::EndWindow();
    EXPECT_FALSE(DebugGui::IsDrawing());
    // A real pass now runs with no component drawing; the window begun earlier must not turn up in
    // it.
    world.Step();
    EXPECT_TRUE(world->GetSystem<DebugGuiSystem>()->GetBatches().empty());
}

}  // namespace

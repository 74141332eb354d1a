// The console's windows, opened as a player opens them, and drawn through a real GL ES context for the picture.
// With RR_SHOT_DIR set, the pictures are written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/wispcat/Wispcat.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/debuggui/DebugGuiSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"

namespace {

using game::Wispcat;

// The tests below fetch the render and debug GUI systems from the world, so it has to be built
// with them.
test::TestWorld MakeWorld() {
    test::TestWorld::Options options;
    options.withSystems = true;
    return test::TestWorld(options);
}

/// A console as the tests switch it on (the game switches it off), started and watching.
Wispcat& MakeConsole(test::TestWorld& world) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Console");
    // The object stays inactive while the component is added, so that state and page list are
    // already set when activation registers the console.
    object->SetActive(false);
    Wispcat& console = *object->AddComponent<Wispcat>();
    console.m_State = Wispcat::eBehaviors::On;
    console.m_PageList = {"TrackBuilder", "Endless", "ResMan", "GameController", "UI"};
    object->SetActive(true);
    // Activation registers the console, but it takes a frame before it watches for the opening
    // gesture.
    world.Step();
    return console;
}

TEST(WispcatScreens, TheConsoleScaleFollowsTheScreen) {
    test::TestWorld world = MakeWorld();
    engine::RenderSystem& render = *world->GetSystem<engine::RenderSystem>();
    Wispcat& console = MakeConsole(world);
    // The factor is the screen width over the wanted width but never below 1, and the units are
    // the screen width over the factor. 1400 over 700 gives 2 and 700 units; 600 over 700 would be
    // below 1, so the factor stays 1 and all 600 units are used.
    const struct {
        int screenWidth;
        int32_t scaleWidth;
        float factor;
        int32_t units;
    } cases[] = {{1400, 700, 2, 700}, {1400, 900, 1400.0f / 900, 900}, {600, 700, 1, 600}};
    for (const auto& c : cases) {
        render.SetScreenSize(c.screenWidth, 400);
        console.m_ScreenScaleWidth = c.scaleWidth;
        // Show works out the scale, so both widths have to be set before it is called.
        Wispcat::Show();
        EXPECT_FLOAT_EQ(engine::DebugGui::GetScale(), c.factor) << c.screenWidth << " at " << c.scaleWidth;
        EXPECT_EQ(console.m_ScreenWidth, c.units);
    }
}

TEST(WispcatScreens, RightAltWithZeroOrThreeEdgeTouchesOpenTheMenu) {
    test::TestWorld world = MakeWorld();
    engine::Input& input = engine::Input::Attach(*world);
    Wispcat& console = MakeConsole(world);
    EXPECT_FLOAT_EQ(console.m_TouchThreshold, 72) << "a tenth of the shorter side of 1280 by 720";
    ASSERT_TRUE(console.IsWatching());

    input.InjectKey(engine::KeyCode::Digit0, true);
    world.Step();
    EXPECT_FALSE(console.IsOpen()) << "0 alone is only a key";
    // The 0 key is released first, so that its next press is a new one made while RightAlt is
    // already held.
    input.InjectKey(engine::KeyCode::Digit0, false);
    input.InjectKey(engine::KeyCode::RightAlt, true);
    world.Step();
    input.InjectKey(engine::KeyCode::Digit0, true);
    world.Step();
    EXPECT_TRUE(console.IsOpen());

    // Closes the console and returns it to watching. The keys are then released so that only the
    // touches can open it again.
    console.Init_Inital();
    input.InjectKey(engine::KeyCode::RightAlt, false);
    input.InjectKey(engine::KeyCode::Digit0, false);
    // With a threshold of 72, x = 10 lies at the left edge and x = 1270, beyond 1280 - 72 = 1208,
    // at the right one.
    input.InjectTouch(1, engine::TouchPhase::Began, {10, 300});
    input.InjectTouch(2, engine::TouchPhase::Began, {1270, 300});
    world.Step();
    EXPECT_FALSE(console.IsOpen()) << "two touches are not the gesture";
    // Touch heights count from the bottom, so y = 700, above 720 - 72 = 648, claims the top edge
    // and completes the gesture.
    input.InjectTouch(3, engine::TouchPhase::Began, {600, 700});
    world.Step();
    EXPECT_TRUE(console.IsOpen());
}

TEST(WispcatScreens, TheFrameRateReadsOncePerSecond) {
    test::TestWorld world = MakeWorld();
    Wispcat& console = MakeConsole(world);
    console.Init_Helpers();
    // Three frames of 0.25 s make 0.75 s. The fourth completes the second, and four frames in one
    // second read as "4.0". Since 0.25 is exact in binary, the sum reaches 1 without rounding.
    for (int i = 0; i < 3; ++i) world->Step(0.25f);
    EXPECT_EQ(console.m_fpsCurrentString, "") << "not a second yet";
    world->Step(0.25f);
    EXPECT_EQ(console.m_fpsCurrentString, "4.0");
    // After a single reading the minimum and the average can only equal the current value.
    EXPECT_EQ(console.m_fpsMinString, "4.0");
    EXPECT_EQ(console.m_fpsAverageString, "4.0");
}

TEST(WispcatScreens, WithOnlyGameTimeTheOverlayShowsTheClockAndTheLapButton) {
    test::TestWorld world = MakeWorld();
    Wispcat& console = MakeConsole(world);
    // The frame rate is turned off so that the clock is the only helper left, which makes the list
    // of drawing steps exactly one entry long.
    console.m_FPS = false;
    console.m_GameTime = true;
    console.Init_Helpers();
    using Step = Wispcat::Step;
    EXPECT_EQ(console.m_DrawSubScreen, std::vector<Step>{&Wispcat::Draw_HelperGameTime});
    // Runs past one full second before the strings are read.
    world.StepSeconds(1.1f);
    // Finding the prefix at position 0 is a starts-with test; the time after it varies and is not
    // compared.
    EXPECT_EQ(console.m_GameTimeString.rfind("Boot:", 0), 0u);
    EXPECT_FALSE(console.m_GameTimeString2.empty());
}

TEST(WispcatScreens, ASingleStepAdvancesOneFrameAndPausesAgain) {
    test::TestWorld world = MakeWorld();
    Wispcat& console = MakeConsole(world);
    console.m_TimeControls = true;
    console.Init_Helpers();
    engine::Time::SetScale(0);
    // With the scale at 0 these frames pass without moving game time, so the reading below is a
    // steady starting point.
    world.Step(2);
    const float before = engine::Time::Now();
    console.m_TimeStep = engine::Time::FrameCount();  // what ">I" does
    engine::Time::SetScale(1);
    // Four frames run, but the console sets the scale back to 0 after the first, so game time
    // moves on by one frame length only.
    world.Step(4);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FLOAT_EQ(engine::Time::Now() - before, test::TestWorld::kFrame);
}

TEST(WispcatScreens, TheProfilerRingOverwritesItsOldestSampleFirst) {
    test::TestWorld world = MakeWorld();
    Wispcat& console = MakeConsole(world);
    // Switched on after the step inside MakeConsole, so the first sample in the ring is the first
    // one of this loop.
    console.m_Profiler = true;
    // Sample i lasts i * 0.0001 s and goes to slot (i - 1) modulo the ring size. Two samples more
    // than the ring holds overwrite slots 0 and 1: sample 129 replaces sample 1 in slot 0, while
    // slot 2 still holds sample 3, or 0.0003.
    for (int i = 1; i <= Wispcat::kProfilerSamples + 2; ++i) world->Step(0.0001f * static_cast<float>(i));
    ASSERT_TRUE(console.m_ProfilerFrames.has_value());
    EXPECT_EQ(console.m_ProfilerIndex, 2);
    EXPECT_FLOAT_EQ((*console.m_ProfilerFrames)[0], 0.0129f);
    EXPECT_FLOAT_EQ((*console.m_ProfilerFrames)[2], 0.0003f) << "the oldest left, written next";

    console.Init_Profiler();
    world.Step(2);
    EXPECT_GT(console.m_SectionMax, 0);
    // The scale makes the largest section exactly as tall as the area it is drawn in.
    EXPECT_FLOAT_EQ(console.m_SectionScale, console.m_SectionHeight / console.m_SectionMax);
}

/// What the game's screen shows behind the console, and the console's own content.
class ConsolePicture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        // Skipping here leaves m_Console null, which is harmless because the test body does not
        // run after a skip in SetUp.
        if (!m_Context.Ok()) GTEST_SKIP() << "no GL ES context: " << m_Context.Error();
        ASSERT_TRUE(m_World->GetSystem<engine::RenderSystem>()->AttachGraphics(kWidth, kHeight));
        engine::Camera& camera = *engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        // Covered compares against this colour in bytes: 0.25, 0.55 and 0.75 times 255 round to
        // 64, 140 and 191. Changing one means changing the other.
        camera.SetBackgroundColor({0.25f, 0.55f, 0.75f, 1});
        engine::Ref<engine::SceneObject> track = engine::SceneObject::Create("TrackBuilder");
        engine::SceneObject::Create("Piece 0001", track)->GetTransform().SetLocalPosition({0, 0, 40});
        engine::SceneObject::Create("Piece 0002", track)->SetActive(false);
        engine::SceneObject::Create("GameController");
        m_Console = &MakeConsole(m_World);
        // The lines come after MakeConsole because without a registered console they would go to
        // the engine log instead. They mix tagged and untagged text and several severities to give
        // the log page variety.
        Wispcat::Log("[GameController] Loading the town");
        Wispcat::Log("Connected to the leaderboards");
        Wispcat::LogWarning("Shop catalogue is a day old; using the cache");
        // Written to the engine log rather than through the console; the console listens there as
        // well.
        engine::Log::Error("Sound device missing: playing on in silence");
        Wispcat::Log("[TrackBuilder] 48 pieces pooled");
        Wispcat::ApplicationData(0, "Build Number: 101010");
        Wispcat::ApplicationData(0, "Device Language = en_GB");
        m_World.Step();
    }

    std::shared_ptr<engine::Texture> Picture() {
        // Frames have to run before the capture, so that a page opened just now has been drawn.
        m_World.Step(2);
        return m_World->GetSystem<engine::RenderSystem>()->CaptureScreen();
    }

    void Keep(const engine::Texture& picture, std::string_view name) {
        // Nothing is written unless the variable is set, and the folder must already exist because
        // the stream does not create it.
        if (const char* folder = std::getenv("RR_SHOT_DIR")) {
            std::ofstream(fmt::format("{}/console-{}.png", folder, name), std::ios::binary) << picture.EncodeToPng();
        }
    }

    /// Whether the pixel at a console point (units from the top left) is not the camera's background.
    bool Covered(const engine::Texture& picture, glm::vec2 units) const {
        // Console units are scaled to pixels and the height is flipped, since the picture counts
        // its rows from the bottom. At a scale of 2, the point (20, 20) reads pixel (40, 720 - 1 -
        // 40 = 679).
        const float scale = engine::DebugGui::GetScale();
        const glm::u8vec4 pixel =
            picture.GetPixel(static_cast<int>(units.x * scale), kHeight - 1 - static_cast<int>(units.y * scale));
        // The margin of 20 absorbs small rounding differences in the background colour.
        return glm::distance(glm::vec3(pixel), glm::vec3(64, 140, 191)) > 20;
    }

    // Members are destroyed in reverse order, so declaring the context first keeps it alive until
    // the world that draws through it is gone.
    test::OffscreenContext m_Context{kWidth, kHeight};
    test::TestWorld m_World = MakeWorld();
    Wispcat* m_Console = nullptr;
};

TEST_F(ConsolePicture, LogPagesHierarchyAndProfiler) {
    m_Console->m_Profiler = true;
    m_Console->m_Filter = -1;  // every page, not only the Default one
    Wispcat::Show();
    Wispcat::AddFunction(-1, "Complete Missions", [] {});
    const auto menu = Picture();
    Keep(*menu, "menu");
    EXPECT_TRUE(Covered(*menu, {m_Console->m_WindowRect.x + 20, m_Console->m_WindowRect.y + 20}));
    m_Console->m_TimeControls = m_Console->m_GameTime = m_Console->m_Timer = m_Console->m_Custom = true;
    Wispcat::CustomText(0, "Lane 2");
    m_Console->Init_Helpers();
    // Longer than a second, so that readings refreshed once per second have a value in the
    // picture.
    m_World.StepSeconds(1.2f);
    Keep(*Picture(), "helpers");
    m_Console->Init_Log();
    m_Console->m_Compact = true;
    // The page is opened again so that it is laid out with m_Compact set.
    m_Console->Init_Log();
    const auto log = Picture();
    ASSERT_NE(log, nullptr);
    Keep(*log, "log");
    EXPECT_TRUE(Covered(*log, {20, 20})) << "the title bar";
    EXPECT_FALSE(Covered(*log, {600, 300})) << "the compact console keeps to the left half";

    m_Console->Init_Application();
    const auto pages = Picture();
    Keep(*pages, "pages");

    m_Console->Init_Hierarchy();
    for (engine::SceneObject* root : m_World->GetRoots()) m_Console->m_Roots.emplace_back(&root->GetTransform());
    // Index 1 needs at least two roots; SetUp creates the camera, two named roots and the console.
    m_Console->m_Selection = {m_Console->m_Roots[1]};
    const auto hierarchy = Picture();
    Keep(*hierarchy, "hierarchy");

    // One full ring of samples replaces all earlier ones, and every tenth frame is slower, 30 ms
    // against 16, to give the graph visible peaks.
    for (int i = 0; i < Wispcat::kProfilerSamples; ++i) m_World->Step(i % 10 == 0 ? 0.03f : 0.016f);
    m_Console->Init_Profiler();
    const auto profiler = Picture();
    Keep(*profiler, "profiler");
    for (const auto& picture : {pages, hierarchy, profiler})
        EXPECT_TRUE(Covered(*picture, {m_Console->m_WindowRect.x + 20, m_Console->m_WindowRect.y + 20}));
}

TEST_F(ConsolePicture, AScreenshotLeavesTheConsoleOutAndTheOverlayReturns) {
    m_Console->m_Screenshot = true;
    m_Console->Init_Helpers();
    m_World.Step(2);
    m_Console->StartScreenshot(2);
    // The picture is taken in this frame, with the console closed and its batches empty.
    m_World.Step();
    EXPECT_FALSE(m_Console->IsOpen());
    EXPECT_TRUE(m_World->GetSystem<engine::DebugGuiSystem>()->GetBatches().empty()) << "nothing of the console";
    ASSERT_FALSE(m_Console->m_LastScreenshot.empty());
    m_World.Step();
    EXPECT_TRUE(m_Console->IsOpen()) << "back one frame after the capture";

    // Reading inside a lambda closes the stream before the file is removed below.
    const std::string bytes = [&] {
        std::ifstream in(m_Console->m_LastScreenshot, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::filesystem::remove(m_Console->m_LastScreenshot);
    EXPECT_GT(bytes.size(), 8u);
    // A PNG file starts with an 8-byte signature whose second to fourth bytes spell "PNG".
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace

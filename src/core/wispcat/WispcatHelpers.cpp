/*
 * Draws the debug overlay's helper sections and the profiler graph, and takes screenshots.
 * Init_Helpers turns the ticked flags into a list of update steps and a list of draw steps. The
 * update steps share m_Timeleft, so the frame-rate, clock and memory texts are rebuilt about once
 * a second and drawing just shows them. A screenshot swaps the overlay's steps for its own during
 * a few frames, then puts them back. m_TimeStep holds the frame number that both the single-step
 * button and the screenshot wait on. The profiler keeps two sample rings with one shared index,
 * and Profiler_Init must run before either is read.
 */
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/wispcat/Wispcat.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemFacts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Format.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace game {

namespace {
using engine::DebugGui;

constexpr float kHelpersWidth = 260;
constexpr float kRefreshSeconds = 1;
constexpr float kStartMinFPS = 100;
constexpr float kButtonHeight = 32;
constexpr float kPadding = 8;  ///< inside the overlay's edge
constexpr float kWideButton = 32;
constexpr float kNarrowButton = 30;
constexpr float kLapButtonWidth = 100;
constexpr float kSeparatorHeight = 2;
constexpr float kMaxTimeScale = 2;
constexpr float kCrawlScale = 0.015f;
constexpr double kBytesPerMiB = 1 << 20;
constexpr float kProfilerWidthShare = 0.8f;
constexpr float kProfilerHeightShare = 0.3f;
constexpr float kProfilerChrome = 130;  ///< the profiler window's height above and below its graph
constexpr float kLeastGraph = 100;
constexpr int kHelperTab = 1;
constexpr float kRecordWidth = 200;  ///< half the main menu
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kYellow{1, 0.92f, 0.016f, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr std::array<std::string_view, 3> kProfilerTabs{"Delta Time", "Render", "Other"};
enum ProfilerTab { kDeltaTab, kRenderTab, kOtherTab };

/// Time-scale buttons of the helpers overlay, after "<": label, width, scale.
struct ScaleButton {
    std::string_view label;
    float scale;
};
constexpr std::array<ScaleButton, 5> kScaleButtons{{{">", 1}, {"II", 0}, {"x2", 2}, {"x4", 4}, {"x8", 8}}};

std::string OneDecimal(float value) {
    return fmt::format("{:.1f}", value);
}

double MiB(size_t bytes) {
    return static_cast<double>(bytes) / kBytesPerMiB;
}

/// Where screenshots go: beside the save, or in the temporary folder while the settings live in memory.
std::filesystem::path ScreenshotFolder() {
    const engine::Settings& settings = engine::World::Get().GetSettings();
    return settings.IsInMemory() ? std::filesystem::temp_directory_path() : settings.Folder();
}

/// Each pixel repeated `superSize` times each way.
std::shared_ptr<engine::Texture> SuperSized(const engine::Texture& picture, int superSize) {
    // Null tells WriteScreenshot to encode the captured picture itself, which saves a copy at size
    // 1; zero and negative sizes go the same way.
    if (superSize <= 1) return nullptr;
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    auto large = std::make_shared<engine::Texture>(width * superSize, height * superSize);
    std::vector<glm::u8vec4>& target = large->MutablePixels();
    const std::vector<glm::u8vec4>& source = picture.GetPixels();
    for (int y = 0; y < height * superSize; ++y) {
        for (int x = 0; x < width * superSize; ++x) {
            // Integer division maps a block of target pixels to one source pixel. With width 3 and
            // superSize 2, target (5, 3) is index 3 * 6 + 5 = 23 and reads source (2, 1), index 1
            // * 3 + 2 = 5. The cast to size_t comes first so that the products are not computed in
            // int.
            target[static_cast<size_t>(y) * width * superSize + x] =
                source[static_cast<size_t>(y / superSize) * width + x / superSize];
        }
    }
    return large;
}

/// Captures this frame once it has been drawn, as "Screenshot{ticks}.png"; the path, or empty without a picture.
std::string WriteScreenshot(int superSize) {
    engine::RenderSystem* render = engine::RenderSystem::Find();
    const std::shared_ptr<engine::Texture> picture = render ? render->CaptureScreen() : nullptr;
    if (!picture) {
        engine::Log::Warning("Wispcat: no picture to save; nothing is drawn");
        return {};
    }
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    const std::filesystem::path path =
        ScreenshotFolder() / fmt::format("Screenshot{}.png", utc + clock.UtcOffsetTicks(utc));
    const std::shared_ptr<engine::Texture> large = SuperSized(*picture, superSize);
    const std::string png = (large ? *large : *picture).EncodeToPng();
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open is already in the failed state and ignores the write, so this
    // one test also covers a folder that is absent or cannot be written to.
    if (!out) {
        engine::Log::Error("Wispcat: could not write {}", path.string());
        return {};
    }
    return path.string();
}
}  // namespace

void Wispcat::Init_Helpers() {
    m_MinFPS = kStartMinFPS;
    m_Frames = 0;
    m_Timeleft = 0;
    m_FPSTotal = 0;
    m_FPSCount = 0;
    m_fpsCurrentString.clear();
    m_fpsMinString.clear();
    m_fpsMaxString.clear();
    m_fpsAverageString.clear();

    // Start comes first because it advances m_Timeleft, and Finish last because it takes the
    // second off again. A section placed after Finish would find less than a second in most frames
    // and skip its refresh.
    std::vector<Step> update{&Wispcat::Update_HelperStart};
    if (m_FPS) update.push_back(&Wispcat::Update_HelperFPS);
    if (m_GameTime) update.push_back(&Wispcat::Update_HelperGameTime);
    if (m_Memory) update.push_back(&Wispcat::Update_HelperMemory);
    update.push_back(&Wispcat::Update_HelperFinish);

    m_DrawSubScreen.clear();
    const std::pair<bool, Step> sections[] = {
        {m_FPS, &Wispcat::Draw_HelperFPS},           {m_TimeControls, &Wispcat::Draw_HelperTimeControls},
        {m_GameTime, &Wispcat::Draw_HelperGameTime}, {m_Memory, &Wispcat::Draw_HelperMemory},
        {m_Position, &Wispcat::Draw_HelperPosition}, {m_Timer, &Wispcat::Draw_HelperTimers},
        {m_Custom, &Wispcat::Draw_HelperCustom},     {m_Screenshot, &Wispcat::Draw_HelperScreenshot},
    };
    for (const auto& [ticked, step] : sections) {
        if (ticked) m_DrawSubScreen.push_back(step);
    }
    OpenWindow(&Wispcat::Draw_Helpers, std::move(update), {m_WindowRect.x, m_WindowRect.y, kHelpersWidth, 0});
    m_CalculateSize = true;
}

void Wispcat::Draw_Helpers() {
    if (DrawTitleBar(&Wispcat::Draw_ExitHelpers)) return;
    // A section may end the overlay (a screenshot takes it away): the rest waits for its return.
    const Step window = m_DrawScreen;
    for (size_t i = 0; i < m_DrawSubScreen.size() && m_DrawScreen == window; ++i) (this->*m_DrawSubScreen[i])();
    m_CalculateSize = true;
}

void Wispcat::Draw_ExitHelpers() {
    Init_Menu();
    m_ToolbarIndex = kHelperTab;
}

void Wispcat::Update_HelperStart() {
    ++m_Frames;
    m_Timeleft += engine::Time::UnscaledDelta();
}

void Wispcat::Update_HelperFPS() {
    if (m_Timeleft < kRefreshSeconds) return;
    // The divisor is the time that really passed, not a nominal second: 61 frames in 1.02 s give
    // 59.8. The test above also rules out a division by zero.
    const float fps = static_cast<float>(m_Frames) / m_Timeleft;
    m_MinFPS = std::min(m_MinFPS, fps);
    m_MaxFPS = std::max(m_MaxFPS, fps);
    m_FPSTotal += fps;
    ++m_FPSCount;
    m_fpsCurrentString = OneDecimal(fps);
    m_fpsMinString = OneDecimal(m_MinFPS);
    m_fpsMaxString = OneDecimal(m_MaxFPS);
    m_fpsAverageString = OneDecimal(m_FPSTotal / m_FPSCount);
    m_Frames = 0;
}

// The second text counts from m_GameDateTime, which the button in Draw_HelperGameTime sets.
// Init_Helpers leaves that field alone, so opening the overlay again does not restart the lap.
void Wispcat::Update_HelperGameTime() {
    if (m_Timeleft < kRefreshSeconds) return;
    const float now = engine::Time::RealtimeSinceStartup();
    m_GameTimeString = fmt::format("Boot:{:.2f}", now);
    m_GameTimeString2 = fmt::format("{:.2f}", now - m_GameDateTime);
}

void Wispcat::Update_HelperMemory() {
    if (m_Timeleft < kRefreshSeconds) return;
    const struct mallinfo2 heap = mallinfo2();
    // Blocks obtained by mmap (hblkhd) are counted in neither uordblks nor arena. They are in use
    // as a whole, so they are added to both the used and the total figure.
    m_MemString1 =
        fmt::format("C++ heap: {:.2f}/{:.2f}", MiB(heap.uordblks + heap.hblkhd), MiB(heap.arena + heap.hblkhd));
    m_MemString2 = fmt::format("Total: {:.2f}/{:.2f}", engine::SystemFacts::ResidentMiB(),
                               static_cast<double>(engine::SystemFacts::MemoryMiB()));
}

void Wispcat::Update_HelperFinish() {
    // Subtracting instead of setting to zero keeps the remainder for the next refresh: 1.02 leaves
    // 0.02, so the refreshes do not drift.
    if (m_Timeleft >= kRefreshSeconds) m_Timeleft -= kRefreshSeconds;
}

// Does the work of Update_HelperFinish and also reports whether a second was completed. It
// replaces that step and must not follow it: after Finish has taken 1.02 down to 0.02, this would
// return false and the caller would miss the refresh.
bool Wispcat::Update_HelperEnd() {
    if (m_Timeleft < kRefreshSeconds) return false;
    m_Timeleft -= kRefreshSeconds;
    return true;
}

void Wispcat::Draw_HelperFPS() {
    DebugGui::Label(m_fpsCurrentString, kWhite);
    DebugGui::SameLine();
    DebugGui::Label(m_fpsMinString, kRed);
    DebugGui::SameLine();
    DebugGui::Label(m_fpsAverageString, kYellow);
    DebugGui::SameLine();
    DebugGui::Label(m_fpsMaxString, kGreen);
}

void Wispcat::Draw_HelperTimeControls() {
    // Ends the single step begun by ">I": a click in frame F stores F, and the first draw in a
    // later frame sets the scale back to 0. Clearing m_TimeStep makes this happen once; otherwise
    // each following draw would pause the game again, whatever speed was chosen.
    if (m_TimeStep != 0 && engine::Time::FrameCount() > m_TimeStep) {
        engine::Time::SetScale(0);
        m_TimeStep = 0;
    }
    // The row fills the overlay's width exactly: no gaps between its items.
    DebugGui::Label(fmt::format("{}", static_cast<int>(engine::Time::Scale() * 100)));
    // The label has 8 to 40, "<" ends at 72, and six buttons of 30 end at 252, which is 260 less
    // the padding of 8. One more button, or a wider one, breaks that fit.
    DebugGui::SetCursor({kPadding + kWideButton, DebugGui::GetLastItemRect().y});
    if (DebugGui::Button("<", {kWideButton, kButtonHeight})) engine::Time::SetScale(kCrawlScale);
    for (size_t i = 0; i < kScaleButtons.size(); ++i) {
        DebugGui::SameLine(0);
        if (i == 2) {
            // ">I": one frame at full speed, then paused again.
            if (DebugGui::Button(">I", {kNarrowButton, kButtonHeight})) {
                m_TimeStep = engine::Time::FrameCount();
                engine::Time::SetScale(1);
            }
            DebugGui::SameLine(0);
        }
        if (DebugGui::Button(kScaleButtons[i].label, {kNarrowButton, kButtonHeight})) {
            engine::Time::SetScale(kScaleButtons[i].scale);
        }
    }
    float scale = engine::Time::Scale();
    if (DebugGui::Slider("##timescale", scale, 0, kMaxTimeScale, kHelpersWidth - 2 * kPadding))
        engine::Time::SetScale(scale);
}

void Wispcat::Draw_HelperGameTime() {
    DebugGui::Separator(kSeparatorHeight);
    DebugGui::Label(m_GameTimeString);
    DebugGui::SameLine();
    if (DebugGui::Button(m_GameTimeString2.empty() ? std::string_view("0.00") : m_GameTimeString2,
                         {kLapButtonWidth, kButtonHeight})) {
        m_GameDateTime = engine::Time::RealtimeSinceStartup();
    }
}

void Wispcat::Draw_HelperMemory() {
    DebugGui::Separator(kSeparatorHeight);
    DebugGui::Label(m_MemString1);
    DebugGui::Label(m_MemString2);
}

void Wispcat::Draw_HelperPosition() {
    DebugGui::Separator(kSeparatorHeight);
    const glm::vec2 pointer = engine::Input::MousePosition();
    const auto x = static_cast<int>(pointer.x);
    // Turns a height counted from the bottom edge into one counted from the top. On a 1920x1080
    // screen a pointer at (100, 1000) gives TOP 100, 80 and CENTER -860, -460.
    const int y = m_ScreenHeight - static_cast<int>(pointer.y);
    DebugGui::Label(engine::Format("TOP: X:{0} Y:{1}", x, y));
    DebugGui::Label(engine::Format("CENTER: X:{0} Y:{1}", x - m_ScreenWidth / 2, y - m_ScreenHeight / 2));
    DebugGui::Label(engine::Format("TOUCHES: {0}", engine::Input::TouchCount()));
    const glm::vec3 acceleration = engine::Input::Acceleration();
    DebugGui::Label(fmt::format("ACC: X:{:.2f} Y:{:.2f}", acceleration.x, acceleration.y));
}

void Wispcat::Draw_HelperTimers() {
    DebugGui::Separator(kSeparatorHeight);
    bool any = false;
    if (m_CodeTimer) {
        for (size_t i = 0; i < m_CodeTimer->size(); ++i) {
            const std::string& result = (*m_CodeTimer)[i].m_DisplayString;
            if (result.empty()) continue;
            // The number is the place in the list, not a running count, so a timer keeps its
            // number when entries before it are empty: with only entry 2 filled, the single line
            // begins with T2.
            DebugGui::Label(fmt::format("T{}:{}", i, result));
            any = true;
        }
    }
    if (!any) DebugGui::Label("~ NO CODE TIMERS ~");
}

void Wispcat::Draw_HelperCustom() {
    DebugGui::Separator(kSeparatorHeight);
    bool any = false;
    if (m_CustomText) {
        for (size_t i = 0; i < m_CustomText->size(); ++i) {
            const std::string& text = (*m_CustomText)[i];
            if (text.empty()) continue;
            DebugGui::Label(fmt::format("C{}:{}", i, text));
            any = true;
        }
    }
    if (!any) DebugGui::Label("~ NO CUSTOM TEXT ~");
}

void Wispcat::Draw_HelperScreenshot() {
    constexpr std::array<std::pair<std::string_view, int32_t>, 3> kSizes{
        {{"Take x1", 1}, {"Take x2", 2}, {"Take x4", 4}}};
    for (size_t i = 0; i < kSizes.size(); ++i) {
        if (i > 0) DebugGui::SameLine();
        if (DebugGui::Button(kSizes[i].first, {0, kButtonHeight})) return StartScreenshot(kSizes[i].second);
    }
}

// Saves the current draw and update steps, then stops the drawing so that the overlay is not in
// the picture. After a click in frame F, Update_ScreenshotCapture acts in its first update later
// than F, and Update_ScreenshotRestore waits for a frame later than the captured one.
void Wispcat::StartScreenshot(int32_t superSize) {
    m_ScaleScreenshot = superSize;
    m_OldDrawScreen = m_DrawScreen;
    m_OldUpdateScreen = m_UpdateScreen;
    m_DrawScreen = nullptr;
    m_TimeStep = engine::Time::FrameCount();
    SetUpdateScreen({&Wispcat::Update_ScreenshotCapture});
}

void Wispcat::Update_ScreenshotCapture() {
    if (engine::Time::FrameCount() <= m_TimeStep) return;
    // The frame's picture exists once it has been drawn, at the end of the frame.
    const auto capture = [](engine::Ref<Wispcat> self, int32_t superSize) -> engine::Task {
        co_yield engine::EndOfFrame;
        const std::string path = WriteScreenshot(superSize);
        // The task resumes later than this function returns, and the console may be gone by then,
        // so the reference is looked up again before the path is stored.
        if (Wispcat* console = self.Get()) console->m_LastScreenshot = path;
    };
    // The console and the size travel as parameters because a coroutine copies its parameters into
    // its own frame, while captures would live in the lambda, which ends with this function.
    StartTask(capture(engine::Ref<Wispcat>(this), m_ScaleScreenshot), "Screenshot");
    m_TimeStep = engine::Time::FrameCount();
    SetUpdateScreen({&Wispcat::Update_ScreenshotRestore});
}

void Wispcat::Update_ScreenshotRestore() {
    if (engine::Time::FrameCount() <= m_TimeStep) return;
    // Draw_HelperTimeControls takes a non-zero value for a pending single step and would pause the
    // game, so the field is cleared before the overlay comes back.
    m_TimeStep = 0;
    m_DrawScreen = m_OldDrawScreen;
    SetUpdateScreen(m_OldUpdateScreen);
}

// Profiler_Init fills both sample lists before anything below reads them; the optional check cannot follow it
// into the call.
// NOLINTBEGIN(bugprone-unchecked-optional-access)
void Wispcat::Profiler_Init() {
    if (!m_ProfilerFrames) m_ProfilerFrames.emplace().fill(0);
    if (!m_ProfilerRenderFrames) m_ProfilerRenderFrames.emplace().fill(0);
}

void Wispcat::Init_Profiler() {
    Profiler_Init();
    // On a wide screen 30% of the height leaves the graph no room under the controls: it keeps a least height.
    const float height =
        std::max(static_cast<float>(m_ScreenHeight) * kProfilerHeightShare, kProfilerChrome + kLeastGraph);
    const engine::Rect rect{m_WindowRect.x, m_WindowRect.y, static_cast<float>(m_ScreenWidth) * kProfilerWidthShare,
                            height};
    OpenWindow(&Wispcat::Draw_Profiler, {}, rect);
    m_BarWidth = static_cast<int32_t>(rect.width / kProfilerSamples);
    // What is left for the bars: a screen 1080 high gives a window of 324 and a graph of 194,
    // while one 600 high is held at 230 and keeps a graph of 100.
    m_SectionHeight = rect.height - kProfilerChrome;
}

void Wispcat::ProfilerRecord() {
    Profiler_Init();
    (*m_ProfilerFrames)[static_cast<size_t>(m_ProfilerIndex)] = engine::Time::Delta();
    m_ProfilerIndex = (m_ProfilerIndex + 1) % kProfilerSamples;
}

void Wispcat::OnFrameEnd() {
    // This is a moment, not a duration: ProfilerRenderSample subtracts it from its own reading of
    // the same clock.
    if (m_Profiler) m_ProfilerRenderTime = engine::Time::RealtimeSinceStartup();
}

// Writes to the slot at m_ProfilerIndex and leaves the index where it is; ProfilerRecord moves it
// on for both rings.
void Wispcat::ProfilerRenderSample() {
    Profiler_Init();
    (*m_ProfilerRenderFrames)[static_cast<size_t>(m_ProfilerIndex)] =
        engine::Time::RealtimeSinceStartup() - m_ProfilerRenderTime;
}

void Wispcat::DrawProfilerGraph(std::span<const float> ring, float& max, float& scale, float barWidth) {
    // From the slot written next, backwards round the ring.
    std::array<float, kProfilerSamples> bars{};
    float largest = 0;
    for (int k = 0; k < kProfilerSamples; ++k) {
        // Adding kProfilerSamples keeps the left side of % from going negative, which would give a
        // negative index: with m_ProfilerIndex 0, k = 1 reads the last slot.
        bars[static_cast<size_t>(k)] =
            ring[static_cast<size_t>((m_ProfilerIndex - k + kProfilerSamples) % kProfilerSamples)];
        largest = std::max(largest, bars[static_cast<size_t>(k)]);
    }
    // Here scale still comes from the previous call, so top works out as that call's maximum:
    // height 194 and maximum 0.05 gave a scale of 3880, and 194 / 3880 is 0.05 again. A scale of 0
    // means no maximum is known yet.
    const float top = scale > 0 ? m_SectionHeight / scale : 0;
    const float width = barWidth > 0 ? barWidth * kProfilerSamples : 0;
    DebugGui::PlotBars("##bars", bars, 0, top, {width, std::max(m_SectionHeight, 0.0f)});
    max = largest;
    // With no samples yet the maximum is 0, and the bars have no height.
    scale = max > 0 ? m_SectionHeight / max : 0;
}

void Wispcat::Draw_Profiler() {
    if (DrawTitleBar(&Wispcat::Init_Menu)) return;
    DebugGui::Tabs("profiler", m_ToolbarIndex, kProfilerTabs, kButtonHeight);
    if (DebugGui::Toggle("Record", m_Profiler, {kRecordWidth, 0}) && m_Profiler) {
        Profiler_Init();
    }
    switch (m_ToolbarIndex) {
        case kDeltaTab:
            // Both figures come from the maximum that the previous draw found, since the graph
            // below computes the new one afterwards. The rate is therefore that of the slowest
            // frame in the ring: 0.05 gives 20.0.
            DebugGui::Label(fmt::format("Delta Time = {:.4f} ---- FPS = {:.1f}", m_SectionMax,
                                        m_SectionMax > 0 ? 1 / m_SectionMax : 0.0f));
            DrawProfilerGraph(*m_ProfilerFrames, m_SectionMax, m_SectionScale, static_cast<float>(m_BarWidth));
            break;
        case kRenderTab:
            DebugGui::Label(fmt::format("Max Render Time = {:.4f}", m_SectionRenderMax));
            DrawProfilerGraph(*m_ProfilerRenderFrames, m_SectionRenderMax, m_SectionRenderScale, 0);
            break;
        default:
            break;
    }
}
// NOLINTEND(bugprone-unchecked-optional-access)

void Wispcat::EditorDrawHelper() {
    if (Wispcat* console = Registered()) console->Draw_HelperTimeControls();
}

// Runs the frame-rate and clock steps without looking at m_FPS or m_GameTime. The result tells the
// caller that a second was completed, which is when those texts have changed.
bool Wispcat::EditorUpdateHelper() {
    Wispcat* console = Registered();
    if (!console) return false;
    console->Update_HelperStart();
    console->Update_HelperFPS();
    console->Update_HelperGameTime();
    return console->Update_HelperEnd();
}

void Wispcat::EditorScreenshot() {
    if (Wispcat* console = Registered()) console->Draw_HelperScreenshot();
}

}  // namespace game

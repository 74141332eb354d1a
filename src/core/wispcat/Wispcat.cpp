/*
 * Captures log lines into a bounded list, sorts them into pages by tag, and waits for the gesture
 * that opens the console's menu. Facade calls and the engine log's listener meet in
 * `EngineLogCallback`, which does the filing and trimming. One weak static handle names the
 * registered console; `InitWispcat` sets it and must have created the entry list before a line can
 * be kept. Each frame `OnFrame` runs a replaceable chain of member functions, and watching for the
 * gesture is simply a chain with one step.
 */
#include "core/wispcat/Wispcat.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Logger.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE_ENUM(Wispcat::eBehaviors, Passive, On, Off);
DESCRIBE_ENUM(Wispcat::eLogPassage, None, Time, Frame);

DESCRIBE(Wispcat, engine::Component) {
    FIELD(m_State);
    FIELD(m_MaxLogs);
    FIELD(m_PageList);
    FIELD(m_ForceToConsole);
    FIELD(m_FPS);
    FIELD(m_TimeControls);
    FIELD(m_GameTime);
    FIELD(m_Memory);
    FIELD(m_Position);
    FIELD(m_Timer);
    FIELD(m_Custom);
    FIELD(m_Screenshot);
}

namespace {
constexpr int32_t kDefaultPage = 1;
constexpr int kPageBits = 32;
constexpr engine::Color kNoColor{0, 0, 0, 0};
/// The opening gesture's reach from each edge, as a share of the screen's shorter side.
constexpr float kThresholdShare = 0.1f;

bool KeepsStack(engine::LogLevel type) {
    switch (type) {
        case engine::LogLevel::Warning:
        case engine::LogLevel::Error:
        case engine::LogLevel::Assert:
        case engine::LogLevel::Exception:
            return true;
        default:
            return false;
    }
}

// A level outside the listed ones gets the fully transparent colour.
engine::Color ColorOf(engine::LogLevel type) {
    switch (type) {
        case engine::LogLevel::Log:
            return engine::Color::kWhite;
        case engine::LogLevel::Warning:
            return engine::Color::kYellow;
        case engine::LogLevel::Error:
        case engine::LogLevel::Assert:
        case engine::LogLevel::Exception:
            return engine::Color::kRed;
    }
    return kNoColor;
}
}  // namespace

// Construction goes through `Rewrite`, so a new entry and a recycled one are filled in the same
// way.
Wispcat::ConsoleLog::ConsoleLog(std::string_view text, std::string_view stack, engine::LogLevel type, int32_t page) {
    Rewrite(text, stack, type, page);
}

void Wispcat::ConsoleLog::Rewrite(std::string_view text, std::string_view stack, engine::LogLevel type, int32_t page) {
    m_Text.assign(text);
    // Assigning the empty view also clears the stack left by the line that held this entry before.
    m_Stack.assign(KeepsStack(type) ? stack : std::string_view());
    m_Frame = engine::Time::FrameCount();
    m_Time = engine::Time::RealtimeSinceStartup();
    m_Color = ColorOf(type);
    m_Type = type;
    m_Page = page;
    m_Foldout = false;
}

std::string Wispcat::ConsoleLog::FormatLine(eLogPassage passage) const {
    switch (passage) {
        case eLogPassage::Time:
            return fmt::format("{:.2f} ~ {}", m_Time, m_Text);
        case eLogPassage::Frame:
            // The frame number is printed as a decimal too: frame 120 gives "120.00 ~ " before the
            // text.
            return fmt::format("{:.2f} ~ {}", static_cast<float>(m_Frame), m_Text);
        case eLogPassage::None:
            break;
    }
    return m_Text;
}

Wispcat* Wispcat::Registered() {
    return m_Instance.Get();
}

// Looks only at the registered handle and never searches the scene. A registered console that is
// Off still takes the message and drops it, unless `m_ForceToConsole` sends it to the engine log.
void Wispcat::Route(engine::LogLevel level, std::string_view message) {
    Wispcat* console = Registered();
    if (!console || console->m_ForceToConsole) {
        engine::Log::Write(level, message);
        return;
    }
    console->EngineLogCallback(message, {}, level);
}

void Wispcat::Log(std::string_view message) {
    Route(engine::LogLevel::Log, message);
}

void Wispcat::LogWarning(std::string_view message) {
    Route(engine::LogLevel::Warning, message);
}

void Wispcat::LogError(std::string_view message) {
    Route(engine::LogLevel::Error, message);
}

void Wispcat::LogException(const std::exception& exception) {
    Route(engine::LogLevel::Exception, exception.what());
}

Wispcat* Wispcat::Instance() {
    if (Wispcat* console = Registered()) return console;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    Wispcat* found = world->FindComponent<Wispcat>();
    if (found) InitWispcat(*found);
    return found;
}

// Registration comes before the Off test, so an Off console still becomes the instance, without
// lists or listener. Calling this again on a console that is not Off empties its captured lines
// and application pages.
void Wispcat::InitWispcat(Wispcat& console) {
    m_Instance = engine::Ref<Wispcat>(&console);
    if (console.m_State == eBehaviors::Off) return;
    console.m_ApplicationList.emplace();
    console.m_ConsoleLog.emplace();
    // A second listener on the same console would record each engine line twice.
    if (console.m_LogListener != 0) return;
    engine::World* world = engine::World::Current();
    if (!world) return;
    // The handler stays for the world's life; once the console is gone its weak handle finds nothing.
    const engine::Ref<Wispcat> self(&console);
    console.m_LogListener = world->GetLogger().AddListener([self](const engine::LogEntry& entry) {
        if (Wispcat* target = self.Get()) target->EngineLogCallback(entry.text, entry.stack, entry.level);
    });
}

// Returns one bit per matched tag. With pages {"AI", "Track"}, "[Track] built" matches index 1 and
// gives 1 << 2 = 4, while "[AI][Track]" gives 2 | 4 = 6. Unknown tags are ignored, and text
// without a match goes to the Default page, bit 0. An opening bracket that is never closed ends
// the scan.
int32_t Wispcat::PagesOf(std::string_view text) const {
    uint32_t pages = 0;
    size_t open = text.find('[');
    while (open != std::string_view::npos) {
        const size_t close = text.find(']', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        const auto match = std::ranges::find(m_PageList, tag);
        if (match != m_PageList.end()) {
            const auto index = static_cast<uint32_t>(match - m_PageList.begin());
            // The remainder keeps the shift below 32, since shifting a 32-bit value by its full
            // width is undefined. Index 30 takes bit 31, and index 31 wraps round to bit 0.
            pages |= 1u << ((index + 1) % kPageBits);
        }
        open = text.find('[', close);
    }
    return pages == 0 ? kDefaultPage : static_cast<int32_t>(pages);
}

void Wispcat::EngineLogCallback(std::string_view condition, std::string_view stackTrace, engine::LogLevel type) {
    if (m_State == eBehaviors::Off || !m_ConsoleLog) return;
    std::deque<ConsoleLog>& lines = *m_ConsoleLog;
    // A negative limit counts as zero. With zero, a line is still added below and the trimming
    // loop removes it at once.
    const auto cap = static_cast<size_t>(std::max(m_MaxLogs, 0));
    if (!lines.empty() && lines.size() >= cap) {
        // A full console rewrites its oldest line as the newest, so that a long run logs without allocating.
        ConsoleLog oldest = std::move(lines.front());
        lines.pop_front();
        oldest.Rewrite(condition, stackTrace, type, PagesOf(condition));
        lines.push_back(std::move(oldest));
    } else {
        lines.emplace_back(condition, stackTrace, type, PagesOf(condition));
    }
    // The console runs outside any editor, so the cap always holds.
    while (lines.size() > cap) lines.pop_front();
}

// Prefers the render system's size, then the device's when both sides are positive, and last a
// fixed default, so callers get a size even without a renderer or a world.
glm::vec2 Wispcat::ScreenPixels() {
    if (const engine::RenderSystem* render = engine::RenderSystem::Find()) return render->GetScreenSize();
    if (engine::World* world = engine::World::Current()) {
        const engine::DeviceFacts& device = world->GetPlatform().device;
        if (device.screenWidth > 0 && device.screenHeight > 0) return {device.screenWidth, device.screenHeight};
    }
    return engine::RenderSystem::kDefaultScreenSize;
}

void Wispcat::OnCreated() {
    m_UpdateScreen.clear();
    m_DrawScreen = nullptr;
    // The first console created keeps the registration; a later one does not displace it while it
    // lives.
    if (!Registered()) InitWispcat(*this);
}

void Wispcat::OnStarted() {
    if (m_State == eBehaviors::On) WatchForGesture();
    const glm::vec2 screen = ScreenPixels();
    // A 1920 x 1080 screen gives 108 pixels, the same reach from all four edges.
    m_TouchThreshold = std::min(screen.x, screen.y) * kThresholdShare;
}

void Wispcat::OnFrame() {
    // A step may replace the chain while it runs: a replaced chain waits for the next frame.
    const uint32_t version = m_UpdateVersion;
    for (size_t i = 0; i < m_UpdateScreen.size() && version == m_UpdateVersion; ++i) {
        // The step is copied out before the call, because running it may replace the vector it
        // came from. Null steps are skipped.
        if (const Step step = m_UpdateScreen[i]) (this->*step)();
    }
    if (m_Profiler) ProfilerRecord();
}

void Wispcat::SetUpdateScreen(std::vector<Step> steps) {
    m_UpdateScreen = std::move(steps);
    // The count rises even when the new chain equals the old one, so `OnFrame` notices any
    // replacement made during its loop.
    ++m_UpdateVersion;
}

bool Wispcat::IsWatching() const {
    // Steps are the console's own screens, none of them virtual, so comparing them is well defined; the check
    // only sees that the console has virtual functions of the same kind.
    return !IsOpen() && std::ranges::any_of(m_UpdateScreen, [](Step step) {
        return step == &Wispcat::CheckGesture;  // NOLINT(bugprone-compare-pointer-to-member-virtual-function)
    });
}

// Each touch takes the first free edge it is near. On a 1920 x 1080 screen with threshold 108,
// touches at (50, 500), (1900, 500) and (900, 40) claim left, right and bottom, so the gesture
// holds. A corner touch at (50, 50) claims left, or bottom if left is already taken. A touch that
// finds no free edge fails the whole gesture.
bool Wispcat::IsOpeningGesture(std::span<const glm::vec2> touches, glm::vec2 screenSize, float threshold) {
    constexpr size_t kTouches = 3;
    if (touches.size() != kTouches) return false;
    enum Edge { kLeft, kRight, kBottom, kTop, kEdges };
    bool claimed[kEdges] = {};
    for (const glm::vec2& touch : touches) {
        const bool near[kEdges] = {touch.x<threshold, touch.x> screenSize.x - threshold,
                                   touch.y<threshold, touch.y> screenSize.y - threshold};
        bool claimedOne = false;
        for (int edge = kLeft; edge < kEdges && !claimedOne; ++edge) {
            if (near[edge] && !claimed[edge]) claimed[edge] = claimedOne = true;
        }
        if (!claimedOne) return false;
    }
    return true;
}

void Wispcat::WatchForGesture() {
    // Dropping the window function as well makes `IsOpen` false, which `IsWatching` requires.
    SetUpdateScreen({&Wispcat::CheckGesture});
    m_DrawScreen = nullptr;
}

void Wispcat::CheckGesture() {
    // A desktop has both: three fingers on a touch screen, or right Alt with 0.
    constexpr size_t kGestureTouches = 3;
    const std::span<const engine::Touch> touches = engine::Input::Touches();
    // Right Alt has to be held already when 0 goes down; holding both keys does not trigger it
    // again on later frames.
    bool open = engine::Input::GetKey(engine::KeyCode::RightAlt) && engine::Input::GetKeyDown(engine::KeyCode::Digit0);
    if (!open && touches.size() == kGestureTouches) {
        std::array<glm::vec2, kGestureTouches> points;
        for (size_t i = 0; i < kGestureTouches; ++i) points[i] = touches[i].position;
        open = IsOpeningGesture(points, ScreenPixels(), m_TouchThreshold);
    }
    // Opening the menu installs another update chain from inside this step, the case that the
    // version check in `OnFrame` handles.
    if (open) Init_Menu();
}

}  // namespace game

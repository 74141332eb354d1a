#include "core/wispcat/Wispcat.h"

#include <algorithm>

#include "engine/log/Logger.h"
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
}

namespace {
constexpr int32_t kDefaultPage = 1;
constexpr int kPageBits = 32;
constexpr engine::Color kLogColor = engine::Color::kWhite;
constexpr engine::Color kWarningColor = engine::Color::kYellow;
constexpr engine::Color kErrorColor = engine::Color::kRed;
constexpr engine::Color kNoColor{0, 0, 0, 0};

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

engine::Color ColorOf(engine::LogLevel type) {
    switch (type) {
        case engine::LogLevel::Log:
            return kLogColor;
        case engine::LogLevel::Warning:
            return kWarningColor;
        case engine::LogLevel::Error:
        case engine::LogLevel::Assert:
        case engine::LogLevel::Exception:
            return kErrorColor;
    }
    return kNoColor;
}
}  // namespace

// ---- entries -----------------------------------------------------------------------------------------------

Wispcat::ConsoleLog::ConsoleLog(std::string_view text, std::string_view stack, engine::LogLevel type, int32_t page)
    : m_Text(text),
      m_Stack(KeepsStack(type) ? stack : std::string_view()),
      m_Frame(engine::Time::FrameCount()),
      m_Time(engine::Time::RealtimeSinceStartup()),
      m_Color(ColorOf(type)),
      m_Type(type),
      m_Page(page) {}

std::string Wispcat::ConsoleLog::FormatLine(eLogPassage passage) const {
    switch (passage) {
        case eLogPassage::Time:
            return fmt::format("{:.2f} ~ {}", m_Time, m_Text);
        case eLogPassage::Frame:
            return fmt::format("{:.2f} ~ {}", static_cast<float>(m_Frame), m_Text);
        case eLogPassage::None:
            break;
    }
    return m_Text;
}

void Wispcat::ConsoleLog::Display(eLogPassage passage) {
    // TODO(debuggui): a read-only text area of FormatLine(passage) in m_Color; for levels other than Log a
    // "Stack" button 80 wide flips m_Foldout, and an open foldout shows m_Stack below.
}

// ---- facade ------------------------------------------------------------------------------------------------

Wispcat* Wispcat::Registered() {
    return m_Instance.Get();
}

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

void Wispcat::InitWispcat(Wispcat& console) {
    m_Instance = engine::Ref<Wispcat>(&console);
    if (console.m_State == eBehaviors::Off) return;
    console.m_ApplicationList.emplace();
    console.m_ConsoleLog.emplace();
    if (console.m_LogListener != 0) return;
    engine::World* world = engine::World::Current();
    if (!world) return;
    console.m_Logger = &world->GetLogger();
    const engine::Ref<Wispcat> self(&console);
    console.m_LogListener = console.m_Logger->AddListener([self](const engine::LogEntry& entry) {
        if (Wispcat* target = self.Get()) target->EngineLogCallback(entry.text, entry.stack, entry.level);
    });
}

// ---- capture -----------------------------------------------------------------------------------------------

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
            pages |= 1u << ((index + 1) % kPageBits);
        }
        open = text.find('[', close);
    }
    return pages == 0 ? kDefaultPage : static_cast<int32_t>(pages);
}

void Wispcat::EngineLogCallback(std::string_view condition, std::string_view stackTrace, engine::LogLevel type) {
    if (m_State == eBehaviors::Off || !m_ConsoleLog) return;
    m_ConsoleLog->emplace_back(condition, stackTrace, type, PagesOf(condition));
    // The console runs outside any editor, so the cap always holds.
    if (std::cmp_greater(m_ConsoleLog->size(), std::max(m_MaxLogs, 0))) m_ConsoleLog->pop_front();
}

// ---- lifecycle ---------------------------------------------------------------------------------------------

void Wispcat::OnCreated() {
    m_UpdateScreen.clear();
    m_DrawScreen = nullptr;
    if (!Registered()) InitWispcat(*this);
}

void Wispcat::OnStarted() {
    // TODO(platform): a tenth of the smaller side of the real screen; the reference screen until it is known.
    constexpr float kReferenceShortSide = 720;
    constexpr float kThresholdShare = 0.1f;
    m_TouchThreshold = kReferenceShortSide * kThresholdShare;
    if (m_State == eBehaviors::On) WatchForGesture();
}

void Wispcat::OnFrame() {
    // A step may replace the chain while it runs: each is copied before its call (small enough to copy without
    // allocating), and a replaced chain waits for the next frame.
    const uint32_t version = m_UpdateVersion;
    for (size_t i = 0; i < m_UpdateScreen.size() && version == m_UpdateVersion; ++i) {
        const std::function<void()> step = m_UpdateScreen[i];
        if (step) step();
    }
}

void Wispcat::OnDestroyed() {
    if (m_LogListener != 0 && m_Logger) {
        m_Logger->RemoveListener(m_LogListener);
    }
    m_LogListener = 0;
}

}  // namespace game

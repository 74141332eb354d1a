#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Logger;
}

namespace game {

/// The game's logging facade and its on-screen debug console. The facade (`Log`, `LogWarning`, `LogError`,
/// `LogException`) works with or without a console in the scene; the console captures every engine log line into
/// pages named by the bracketed tags in its text ("[TrackBuilder] ..."), and holds the debug controls that the
/// game registers in numbered slots. It knows nothing of the game.
class Wispcat final : public engine::Component {
    DESCRIBED(Wispcat);

public:
    enum class eBehaviors { Passive, On, Off };
    /// What is written before an entry's text when it is drawn.
    enum class eLogPassage { None, Time, Frame };

    static constexpr std::string_view m_WispcatVersion = "Wispcat v1.14";
    static constexpr int kFunctionSlots = 32;
    static constexpr int kToggleSlots = 32;
    static constexpr int kVariableSlots = 16;
    static constexpr int kTextLines = 6;
    static constexpr int kTimers = 5;
    static constexpr int kApplicationPages = 3;
    static constexpr int kFreeSlot = -1;

    /// One captured log line.
    class ConsoleLog {
    public:
        ConsoleLog(std::string_view text, std::string_view stack, engine::LogLevel type, int32_t page);

        /// The line as the Console screen shows it, with the time or frame in front as asked.
        std::string FormatLine(eLogPassage passage) const;
        /// Draws the entry in the console window.
        void Display(eLogPassage passage);

        std::string m_Text;
        std::string m_Stack;  ///< empty for Log entries
        int32_t m_Frame = 0;
        float m_Time = 0;  ///< real seconds since start-up
        engine::Color m_Color{0, 0, 0, 0};
        engine::LogLevel m_Type = engine::LogLevel::Log;
        int32_t m_Page = 0;  ///< bit 0 the Default page, bit i+1 the page named by `m_PageList[i]`
        bool m_Foldout = false;
    };

    using CustomFunctionCallback = std::function<void()>;
    using CustomToggleCallback = std::function<void(bool)>;

    struct CustomFunction {
        std::string m_DisplayName;
        CustomFunctionCallback m_Callback;
    };
    struct CustomToggles {
        std::string m_DisplayName;
        bool m_State = false;
        CustomToggleCallback m_Callback;
    };
    struct CustomVariables {
        std::string m_DisplayName;
        float m_Value = 0;
        float m_Min = 0;
        float m_Max = 0;
    };
    struct CodeTimer {
        bool m_TimerStarted = false;
        float m_Time = 0;
        std::string m_DisplayString;
    };

    // The facade. A message dropped by a console that is Off costs no allocation.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);

    /// The registered console; when none is, the first console in the scene is registered. May be none.
    static Wispcat* Instance();
    /// Makes `console` the registered one and, unless it is Off, gives it its entry list, its pages and the
    /// engine log's lines.
    static void InitWispcat(Wispcat& console);

    /// Captures one line: files it into pages by its bracketed tags and appends it, dropping the oldest beyond
    /// `m_MaxLogs`. Does nothing while the console is Off.
    void EngineLogCallback(std::string_view condition, std::string_view stackTrace, engine::LogLevel type);

    // Registrations, on the registered console; without one they do nothing.
    /// Index 0-31, or -1 for the highest free slot. Returns the slot used, -1 when none is free, or an index
    /// past the slots unchanged (nothing stored).
    static int32_t AddFunction(int32_t lIndex, std::string_view lName, CustomFunctionCallback lCallback);
    static void RemoveFunction(int32_t lIndex);
    static int32_t AddToggle(int32_t lIndex, std::string_view lName, bool lState, CustomToggleCallback lCallback);
    /// Clears the name and callback; the state stays.
    static void RemoveToggle(int32_t lIndex);
    /// A slider over a copy of `lValue`. Index 0-15, or -1 for the highest slot without a name.
    static int32_t CustomVariable(int32_t lIndex, std::string_view lText, float lValue, float lMin, float lMax);
    /// Sets line 0-5 of the helpers overlay; returns the line, or 0 for an index past the lines.
    static int32_t CustomText(int32_t lIndex, std::string_view lText);
    static void StartTimer(int32_t lTimerIndex);
    /// Stores the elapsed milliseconds of a started timer.
    static void EndTimer(int32_t lTimerIndex);
    /// Changes the state, only from Passive.
    static void State(eBehaviors lState);
    /// Appends a line to Application page 0-2. Ignored when the console has no pages (it is Off).
    static void ApplicationData(int32_t lPage, std::string_view lDate);
    /// Opens the main menu window, in any state.
    static void Show();

    /// Whether three touches, in pixels from the bottom left, each claim a different screen edge (left, right,
    /// bottom, top, tried in that order) within `threshold`.
    static bool IsOpeningGesture(std::span<const glm::vec2> touches, glm::vec2 screenSize, float threshold);

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    /// Replaces the per-frame chain; a chain replaced while it runs stops there for this frame.
    void SetUpdateScreen(std::vector<std::function<void()>> steps);

    bool IsOpen() const { return static_cast<bool>(m_DrawScreen); }
    bool IsWatching() const { return !m_UpdateScreen.empty(); }

    // Authored.
    eBehaviors m_State = eBehaviors::On;
    int32_t m_MaxLogs = 500;
    std::vector<std::string> m_PageList;
    bool m_ForceToConsole = false;

    // Run state.
    std::optional<std::deque<ConsoleLog>> m_ConsoleLog;
    std::optional<std::vector<CustomFunction>> m_CustomFunctions;
    std::optional<std::vector<CustomToggles>> m_CustomToggles;
    std::optional<std::vector<CustomVariables>> m_CustomVariables;
    std::optional<std::vector<std::string>> m_CustomText;
    std::optional<std::vector<CodeTimer>> m_CodeTimer;
    std::optional<std::array<std::optional<std::vector<std::string>>, kApplicationPages>> m_ApplicationList;
    float m_TouchThreshold = 0;
    /// The current screen's per-frame steps; empty when closed and not watching. Replace it through
    /// `SetUpdateScreen`.
    std::vector<std::function<void()>> m_UpdateScreen;
    /// The current window; none when closed.
    std::function<void()> m_DrawScreen;

private:
    static void Route(engine::LogLevel level, std::string_view message);
    static Wispcat* Registered();

    int32_t PagesOf(std::string_view text) const;
    int32_t AddFunctionHere(int32_t index, std::string_view name, CustomFunctionCallback callback);
    int32_t AddToggleHere(int32_t index, std::string_view name, bool state, CustomToggleCallback callback);
    int32_t CustomVariableHere(int32_t index, std::string_view text, float value, float min, float max);
    void SetState(eBehaviors state);
    void WatchForGesture();
    void CheckGesture();
    void OpenMainMenu();
    void DrawMainMenu();

    static inline engine::Ref<Wispcat> m_Instance;
    engine::Logger* m_Logger = nullptr;  // the log whose lines this console hears
    int m_LogListener = 0;
    uint32_t m_UpdateVersion = 0;
};

}  // namespace game

#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {
class Resource;
class Transform;
}  // namespace engine

namespace game {

/// The game's logging facade and its on-screen debug console. The facade (`Log`, `LogWarning`, `LogError`,
/// `LogException`) works with or without a console in the scene; the console captures every engine log line into
/// pages named by the bracketed tags in its text ("[TrackBuilder] ..."), holds the debug controls that the game
/// registers in numbered slots, and draws its windows in the debug GUI pass, one at a time. It knows nothing of
/// the game. Capture and the facade are in Wispcat.cpp, the slots in WispcatRegistration.cpp, the windows in
/// WispcatScreens.cpp and the helpers overlay and profiler in WispcatHelpers.cpp.
class Wispcat final : public engine::Component {
    DESCRIBED(Wispcat);

public:
    enum class eBehaviors { Passive, On, Off };
    /// What is written before an entry's text when it is drawn.
    enum class eLogPassage { None, Time, Frame };
    /// The kinds of loaded objects that the Objects screen lists.
    enum class eObjectTypes {
        AnimationClip,
        AudioClip,
        Camera,
        Font,
        Material,
        Mesh,
        MeshCollider,
        RenderTexture,
        Shader,
        Sprite,
        Texture,
        _MAX
    };

    /// One step of the current screen's per-frame chain, or its window function.
    using Step = void (Wispcat::*)();

    static constexpr std::string_view m_WispcatVersion = "Wispcat v1.14";
    static constexpr int kFunctionSlots = 32;
    static constexpr int kToggleSlots = 32;
    static constexpr int kVariableSlots = 16;
    static constexpr int kTextLines = 6;
    static constexpr int kTimers = 5;
    static constexpr int kApplicationPages = 3;
    static constexpr int kFreeSlot = -1;
    static constexpr int kProfilerSamples = 128;

    /// One captured log line.
    class ConsoleLog {
    public:
        ConsoleLog(std::string_view text, std::string_view stack, engine::LogLevel type, int32_t page);
        /// Becomes a new line, as if made with these, keeping the storage of its texts.
        void Rewrite(std::string_view text, std::string_view stack, engine::LogLevel type, int32_t page);

        /// The line as the Console screen shows it, with the time or frame in front as asked.
        std::string FormatLine(eLogPassage passage) const;
        /// Draws the entry in the current window, in its colour; entries other than Log have a "Stack" button.
        void Display(eLogPassage passage);
        /// The line with its "Stack" button, and the stack below it while the foldout is open.
        void DisplayStack(std::string_view line);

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

    /// A function button's slot; free while it has no callback.
    struct CustomFunction {
        std::string m_DisplayName;
        CustomFunctionCallback m_Callback;
    };
    /// A check box's slot; free while it has no callback.
    struct CustomToggles {
        std::string m_DisplayName;
        bool m_State = false;
        CustomToggleCallback m_Callback;
    };
    /// A slider's slot over its own copy of a value; free while it has no name.
    struct CustomVariables {
        std::string m_DisplayName;
        float m_Value = 0;
        float m_Min = 0;
        float m_Max = 0;
    };
    /// A code timer of the helpers overlay.
    struct CodeTimer {
        bool m_TimerStarted = false;
        float m_Time = 0;  ///< real seconds at the start
        std::string m_DisplayString;
    };

    // The facade. A message dropped by a console that is Off costs no allocation.
    /// Routes a message at level Log: to the console alone while one is registered and not forced, else to the
    /// engine log.
    static void Log(std::string_view message);
    /// The same at level Warning.
    static void LogWarning(std::string_view message);
    /// The same at level Error.
    static void LogError(std::string_view message);
    /// The same at level Exception, with the exception's message.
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
    static int32_t AddFunction(int32_t index, std::string_view name, CustomFunctionCallback callback);
    /// Clears the slot's name and callback.
    static void RemoveFunction(int32_t index);
    /// As `AddFunction`, for a check box with its state.
    static int32_t AddToggle(int32_t index, std::string_view name, bool state, CustomToggleCallback callback);
    /// Clears the name and callback; the state stays.
    static void RemoveToggle(int32_t index);
    /// A slider over a copy of `value`. Index 0-15, or -1 for the highest slot without a name.
    static int32_t CustomVariable(int32_t index, std::string_view text, float value, float min, float max);
    /// Sets line 0-5 of the helpers overlay; returns the line, or 0 for an index past the lines.
    static int32_t CustomText(int32_t index, std::string_view text);
    /// Starts code timer 0-4 at the real time now.
    static void StartTimer(int32_t timerIndex);
    /// Stores the elapsed milliseconds of a started timer.
    static void EndTimer(int32_t timerIndex);
    /// Changes the state, only from Passive.
    static void State(eBehaviors state);
    /// Appends a line to Application page 0-2. Ignored when the console has no pages (it is Off).
    static void ApplicationData(int32_t page, std::string_view line);
    /// Opens the main menu window, in any state.
    static void Show();

    /// The registered console's side of each registration above.
    int32_t _AddFunction(int32_t index, std::string_view name, CustomFunctionCallback callback);
    void _RemoveFunction(int32_t index);
    int32_t _AddToggle(int32_t index, std::string_view name, bool state, CustomToggleCallback callback);
    void _RemoveToggle(int32_t index);
    int32_t _CustomVariable(int32_t index, std::string_view text, float value, float min, float max);
    int32_t _CustomText(int32_t index, std::string_view text);
    void _StartTimer(int32_t timerIndex);
    void _EndTimer(int32_t timerIndex);
    void _State(eBehaviors state);
    void _ApplicationData(int32_t page, std::string_view line);
    void _Show();

    /// Whether three touches, in pixels from the bottom left, each claim a different screen edge (left, right,
    /// bottom, top, tried in that order) within `threshold`.
    static bool IsOpeningGesture(std::span<const glm::vec2> touches, glm::vec2 screenSize, float threshold);

    /// Clears the screens and registers the console unless another is registered.
    void OnCreated() override;
    /// An On console starts watching for the opening gesture; the touch threshold is taken from the screen.
    void OnStarted() override;
    /// Runs the current screen's per-frame chain, and records the profiler's delta time.
    void OnFrame() override;
    /// Notes the frame clock for the profiler's render time.
    void OnFrameEnd() override;
    /// The drawing pass: the current window, or the minimised bar.
    void OnDebugGui() override;

    /// Replaces the per-frame chain; a chain replaced while it runs stops there for this frame.
    void SetUpdateScreen(std::vector<Step> steps);

    /// A window (or the minimised bar) is shown.
    bool IsOpen() const { return m_DrawScreen != nullptr; }
    /// Closed, and the per-frame chain watches for the opening gesture.
    bool IsWatching() const;

    // Screens. Each opening sets the window function, the update chain and the size, and lays out the title bar.
    /// The main menu: 400 wide, its height fitted, at the console scale of the screen.
    void Init_Menu();
    /// The Console screen: the whole screen, or the compact window.
    void Init_Log();
    /// The Application pages: half the screen each way.
    void Init_Application();
    /// The scene tree: three quarters of the screen each way.
    void Init_Hierarchy();
    /// Engine, system and device facts: top left, 90% wide, half high.
    void Init_System();
    /// Loaded objects by kind: three quarters each way.
    void Init_Objects();
    /// The frame-time graphs: 80% wide, 30% high.
    void Init_Profiler();
    /// The helpers overlay: 260 wide, its sections chosen by the helper flags.
    void Init_Helpers();
    /// Closes every window and returns to watching for the opening gesture.
    void Init_Inital();

    /// The window functions of the screens.
    void Draw_Menu();
    void Draw_LogScreen();
    void Draw_Application();
    void Draw_Hierarchy();
    void Draw_System();
    void Draw_Objects();
    void Draw_Profiler();
    void Draw_Helpers();
    /// The helpers overlay's "X": the main menu on its "Helper" tab.
    void Draw_ExitHelpers();

    // The helpers overlay's steps and sections, and the screenshot steps.
    /// Counts the frame and its unscaled time towards the next refresh.
    void Update_HelperStart();
    /// Once a second: the current, lowest, highest and average frame rates.
    void Update_HelperFPS();
    /// Once a second: the time since start-up and since the lap mark.
    void Update_HelperGameTime();
    /// Once a second: the heap and the whole process in MiB.
    void Update_HelperMemory();
    /// Takes the second off once it has passed.
    void Update_HelperFinish();
    /// The finishing step that also answers whether a second had passed; no chain uses it.
    bool Update_HelperEnd();
    /// The overlay's sections, in their order on it.
    void Draw_HelperFPS();
    void Draw_HelperTimeControls();
    void Draw_HelperGameTime();
    void Draw_HelperMemory();
    void Draw_HelperPosition();
    void Draw_HelperTimers();
    void Draw_HelperCustom();
    void Draw_HelperScreenshot();
    /// Takes the console off the screen, captures the next frame at `superSize` and puts the console back.
    void StartScreenshot(int32_t superSize);
    /// The screenshot's second and third steps: capture, then restore the console.
    void Update_ScreenshotCapture();
    void Update_ScreenshotRestore();
    /// Puts this frame's delta time into the profiler's ring.
    void ProfilerRecord();
    /// Creates the profiler's two rings once.
    void Profiler_Init();

    /// One loaded object on the Objects screen, held weakly: an asset, a scene component, or a shader by name.
    struct ObjectEntry {
        std::weak_ptr<const engine::Resource> asset;
        engine::Ref<engine::Component> component;
        std::optional<std::string> shader;
    };
    /// The label of one object on the Objects screen: "NULL" when gone, else its name and a size or length.
    static std::string ObjectDisplayName(const ObjectEntry& object);

    // Hooks for an editor window outside the game; each does nothing without a registered console.
    /// The "User" tabs in a scroll view.
    static void EditorUserMenu();
    /// The Console screen without its title bar.
    static void Draw_Log();
    /// Sizes the Console screen.
    static void Draw_LogInit();
    /// The helpers' time controls.
    static void EditorDrawHelper();
    /// The helpers' start step, frame-rate and game-time refreshers and finishing step; true when a second passed.
    static bool EditorUpdateHelper();
    /// The helpers' screenshot buttons.
    static void EditorScreenshot();

    // Authored.
    eBehaviors m_State = eBehaviors::On;
    int32_t m_MaxLogs = 500;
    std::vector<std::string> m_PageList;
    bool m_ForceToConsole = false;
    bool m_FPS = true;
    bool m_TimeControls = false;
    bool m_GameTime = false;
    bool m_Memory = false;
    bool m_Position = false;
    bool m_Timer = false;
    bool m_Custom = false;
    bool m_Screenshot = false;

    // Capture and registrations.
    std::optional<std::deque<ConsoleLog>> m_ConsoleLog;
    std::optional<std::vector<CustomFunction>> m_CustomFunctions;
    std::optional<std::vector<CustomToggles>> m_CustomToggles;
    std::optional<std::vector<CustomVariables>> m_CustomVariables;
    std::optional<std::vector<std::string>> m_CustomText;
    std::optional<std::vector<CodeTimer>> m_CodeTimer;
    std::optional<std::array<std::optional<std::vector<std::string>>, kApplicationPages>> m_ApplicationList;
    float m_TouchThreshold = 0;  ///< pixels

    // Windows.
    /// The current screen's per-frame steps; empty when closed and not watching. Replace through
    /// `SetUpdateScreen`.
    std::vector<Step> m_UpdateScreen;
    /// The current window's function; none when closed.
    Step m_DrawScreen = nullptr;
    engine::Rect m_WindowRect;
    engine::Rect m_OLDWindowRect;  ///< the minimised title bar
    bool m_Minimum = false;
    bool m_CalculateSize = false;
    int m_ToolbarIndex = 0;
    int m_SubToolbarIndex = 0;
    int32_t m_ScreenScaleWidth = 700;
    int32_t m_ScreenWidth = 0;  ///< console units
    int32_t m_ScreenHeight = 0;
    bool m_Profiler = false;
    int32_t m_FilterType = -1;  ///< one bit per log level
    int32_t m_Filter = 1;       ///< one bit per page; the Default page only
    bool m_Compact = false;     ///< the Console screen in its smaller window
    glm::vec2 m_Scroll{0};
    bool m_LocalTransform = true;
    /// The Hierarchy screen's roots, and the opened object at each depth.
    std::vector<engine::Ref<engine::Transform>> m_Roots;
    std::vector<engine::Ref<engine::Transform>> m_Selection;
    eObjectTypes m_ObjectType = eObjectTypes::AnimationClip;
    bool m_ChoosingObjectType = false;
    /// The Objects screen's lists, one per kind.
    std::array<std::vector<ObjectEntry>, static_cast<size_t>(eObjectTypes::_MAX)> m_Objects;

    // Helpers overlay and profiler.
    std::vector<Step> m_DrawSubScreen;
    int32_t m_Frames = 0;
    float m_Timeleft = 0;
    float m_MinFPS = 100;
    float m_MaxFPS = 0;
    float m_FPSCount = 0;
    float m_FPSTotal = 0;
    std::string m_fpsCurrentString;
    std::string m_fpsMinString;
    std::string m_fpsMaxString;
    std::string m_fpsAverageString;
    int32_t m_TimeStep = 0;
    float m_GameDateTime = 0;
    std::string m_GameTimeString;
    std::string m_GameTimeString2;
    std::string m_MemString1;
    std::string m_MemString2;
    int32_t m_ScaleScreenshot = 1;
    Step m_OldDrawScreen = nullptr;
    std::vector<Step> m_OldUpdateScreen;
    std::optional<std::array<float, kProfilerSamples>> m_ProfilerFrames;
    std::optional<std::array<float, kProfilerSamples>> m_ProfilerRenderFrames;
    int32_t m_ProfilerIndex = 0;
    float m_ProfilerRenderTime = 0;
    float m_SectionHeight = 0;
    int32_t m_BarWidth = 0;
    float m_SectionMax = 0;
    float m_SectionScale = 0;
    float m_SectionRenderMax = 0;
    float m_SectionRenderScale = 0;
    /// Where the last screenshot went; empty before the first.
    std::string m_LastScreenshot;

private:
    static void Route(engine::LogLevel level, std::string_view message);
    static Wispcat* Registered();
    /// The real screen in pixels.
    static glm::vec2 ScreenPixels();

    int32_t PagesOf(std::string_view text) const;
    void WatchForGesture();
    void CheckGesture();

    // Window handling.
    /// Sets the console scale from the real screen and `m_ScreenScaleWidth`.
    void ApplyScale();
    /// Makes `window` current with `steps` as the update chain, sized as asked, and resets the tabs.
    void OpenWindow(Step window, std::vector<Step> steps, const engine::Rect& rect);
    /// The title bar; true when one of its buttons acted, and the window stops drawing for this pass.
    bool DrawTitleBar(Step exitTo, bool optionButton = false);
    void DrawMinimised();
    /// Ends a window: fits its height when asked.
    void FitHeight();
    void DrawUserTabs();
    void DrawConsoleEntries();
    void DrawConsoleFilter();
    void DrawHierarchyLevel(const std::vector<engine::Ref<engine::Transform>>& level, size_t depth);
    void CollectObjects();
    void SortObjects();
    void DrawProfilerGraph(std::span<const float> ring, float& max, float& scale, float barWidth);

    void ProfilerRenderSample();

    static inline engine::Ref<Wispcat> m_Instance;
    int m_LogListener = 0;
    uint32_t m_UpdateVersion = 0;
};

}  // namespace game

/*
 * Draws the console's windows with an immediate-mode GUI and switches between them. m_DrawScreen
 * points to the method that draws the current screen, and OnDebugGui calls it inside one shared
 * window on each pass. An Init_ method opens a screen by giving OpenWindow the matching Draw_
 * method and a rectangle. A button that opens another screen changes this shared state in the
 * middle of a pass, so the drawing method must return at once. Tabs, scroll position and window
 * rectangle are shared by the screens, and OpenWindow resets the first two.
 */
#include <algorithm>
#include <cmath>

#include "core/wispcat/Wispcat.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/debuggui/DebugGuiSystem.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace game {

namespace {
using engine::DebugGui;

constexpr std::string_view kWindowId = "Wispcat";
constexpr std::string_view kMinimisedId = "Wispcat minimised";
constexpr float kBar = 40;              ///< title bar height, and its square buttons
constexpr float kMinimiseX = 160;       ///< the "^" button's place on the title bar
constexpr float kMinimisedWidth = 200;  ///< the minimised bar
constexpr float kFitMargin = 4;         ///< below the last element of a fitted window
constexpr float kPadding = 8;           ///< inside a window's edge
constexpr float kSpacing = 8;           ///< between items in a row
constexpr float kMenuWidth = 400;
constexpr float kRowHeight = 40;
constexpr float kSmallRowHeight = 32;
constexpr float kLogTop = 70;       ///< the Console screen's scroll area starts this far down
constexpr float kUserShare = 0.4f;  ///< of the screen's height, for the "User" tab
constexpr float kUserButtonShare = 0.85f;
constexpr float kHierarchyIndent = 20;
constexpr float kPreviewSize = 100;  ///< the selected object's texture
constexpr float kPreviewTop = 80;
constexpr int kLowestFrameRate = 10;
constexpr int kHighestFrameRate = 60;
// Screen widths in GUI units, paired by index with kScaleLabels. ApplyScale divides the real width
// by the chosen one, so a smaller number draws larger: 1400 pixels give a factor of 2 at 700 and
// 2.8 at 500.
constexpr std::array<int32_t, 5> kScaleWidths{900, 800, 700, 600, 500};
constexpr std::array<std::string_view, 5> kScaleLabels{"-2", "-1", "0", "+1", "+2"};
constexpr std::array<std::string_view, 4> kMenuTabs{"Main", "Helper", "Quality", "User"};
constexpr std::array<std::string_view, 3> kUserTabs{"Function", "Toggle", "Variable"};
constexpr std::array<std::string_view, 3> kLogTabs{"Console", "Filter", "Search"};
constexpr std::array<std::string_view, 3> kPageTabs{"Page 0", "Page 1", "Page 2"};
constexpr std::array<std::string_view, 3> kSystemTabs{"Engine", "OS", "Device"};
// The position in this list is the bit number in m_FilterType, and DrawConsoleEntries shifts by
// the entry's m_Type. The order must therefore follow the values of engine::LogLevel.
constexpr std::array<std::string_view, 5> kLevelNames{"Error", "Assert", "Warning", "Log", "Exception"};
// Paired by index with the flags array in Draw_Menu; reordering one without the other would tie a
// label to the wrong helper.
constexpr std::array<std::string_view, 8> kHelperNames{"Frame Rate",     "Time Controls", "Game Time",   "Memory",
                                                       "Mouse Position", "Code Timers",   "Custom Text", "Screenshot"};
constexpr int32_t kAllBits = -1;
// The values are tab positions, so their order must match kMenuTabs; LogTab depends on kLogTabs in
// the same way.
enum MenuTab { kMainTab, kHelperTab, kQualityTab, kUserTab };
enum LogTab { kConsoleTab, kFilterTab, kSearchTab };
constexpr glm::vec4 kActiveColour{1, 1, 1, 1};
constexpr glm::vec4 kInactiveColour{1, 0, 0, 1};

std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string Vector3Text(const glm::vec3& v) {
    return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z);
}

/// The title box across the top of a window; the title keeps to the left, clear of the "^" button.
void DrawTitle(float width) {
    constexpr float kTitleInset = 12;
    DebugGui::SetCursor({0, 0});
    DebugGui::Box("", {width, kBar});
    // Centres the text vertically by splitting the height left over from the font evenly above and
    // below it.
    DebugGui::SetCursor({kTitleInset, (kBar - engine::DebugGuiSystem::kFontUnits) / 2});
    DebugGui::Label(Wispcat::m_WispcatVersion);
}

/// The main texture of the object's mesh renderer's first material, if any.
std::shared_ptr<engine::Texture> MainTextureOf(const engine::SceneObject& object) {
    const engine::MeshRenderer* renderer = object.FindComponent<engine::MeshRenderer>();
    // The emptiness test has to come before front(), which is undefined on an empty list. The
    // first material itself may also be null.
    if (!renderer || renderer->GetSharedMaterials().empty()) return nullptr;
    const std::shared_ptr<engine::Material>& material = renderer->GetSharedMaterials().front();
    return material ? material->GetMainTexture() : nullptr;
}

/// The width of a window's content, inside its padding.
float ContentWidth(const engine::Rect& window) {
    return window.width - 2 * kPadding;
}

/// Half of a row, with the gap between the two halves.
float HalfWidth(const engine::Rect& window) {
    return (ContentWidth(window) - kSpacing) / 2;
}

/// "All", "Invert" and "None" for a mask, after a label.
void MaskRow(std::string_view label, int32_t& mask) {
    DebugGui::Label(label);
    DebugGui::SameLine();
    if (DebugGui::Button("All")) mask = kAllBits;
    DebugGui::SameLine();
    // Flips all 32 bits, including those that have no check box on the screen.
    if (DebugGui::Button("Invert")) mask = ~mask;
    DebugGui::SameLine();
    if (DebugGui::Button("None")) mask = 0;
}

/// A check box bound to one bit of a mask.
void BitToggle(std::string_view label, int32_t& mask, int bit) {
    // Keeps the shift within 0 to 31, where it is defined. Bit numbers wrap as a result: 33
    // selects the same flag as 1.
    const uint32_t flag = 1u << (static_cast<uint32_t>(bit) & 31u);
    bool set = (static_cast<uint32_t>(mask) & flag) != 0;
    if (DebugGui::Toggle(label, set)) {
        // Only the one flag changes. Starting from mask 5, ticking bit 1 gives 7, while clearing
        // bit 2 gives 1.
        mask = static_cast<int32_t>(set ? static_cast<uint32_t>(mask) | flag : static_cast<uint32_t>(mask) & ~flag);
    }
}
}  // namespace

// Draws one log entry in its own colour. Plain Log entries are a single label; the other levels go
// through DisplayStack, which adds a button to unfold the call stack.
void Wispcat::ConsoleLog::Display(eLogPassage passage) {
    // Leaves before PushColor, so the colour stack stays balanced for a type outside the known
    // range.
    if (m_Type < engine::LogLevel::Error || m_Type > engine::LogLevel::Exception) return;
    DebugGui::PushColor({m_Color.r, m_Color.g, m_Color.b, m_Color.a});
    const std::string line = FormatLine(passage);
    if (m_Type == engine::LogLevel::Log) {
        DebugGui::Label(line);
    } else {
        DisplayStack(line);
    }
    DebugGui::PopColor();
}

// m_Foldout belongs to the entry, so each entry remembers by itself whether its stack is open.
void Wispcat::ConsoleLog::DisplayStack(std::string_view line) {
    constexpr float kStackButtonWidth = 80;
    if (DebugGui::Button("Stack", {kStackButtonWidth, 0})) m_Foldout = !m_Foldout;
    DebugGui::SameLine();
    DebugGui::Label(line);
    if (m_Foldout) DebugGui::Label(m_Stack);
}

// The profiler samples first, so recording goes on with no window open and while the window is
// minimised.
void Wispcat::OnDebugGui() {
    if (m_Profiler) ProfilerRenderSample();
    if (!m_DrawScreen) return;
    if (m_Minimum) {
        DrawMinimised();
        return;
    }
    // A button in the window may replace m_DrawScreen during the call. Keeping the old value lets
    // the check below skip FitHeight when another screen was opened, whose height must not come
    // from the old screen's last element.
    const Step window = m_DrawScreen;
    DebugGui::BeginWindow(kWindowId, m_WindowRect);
    (this->*window)();
    if (m_DrawScreen == window && m_CalculateSize) FitHeight();
    DebugGui::EndWindow();
}

// Sets the GUI scale and stores the screen size in scaled units, which the Init_ methods use for
// layout. A screen no wider than m_ScreenScaleWidth keeps a factor of 1, so nothing shrinks. With
// 1750 x 1000 pixels and a width of 700 the factor is 2.5 and the stored size is 700 x 400.
void Wispcat::ApplyScale() {
    const glm::vec2 screen = ScreenPixels();
    const float factor =
        screen.x > static_cast<float>(m_ScreenScaleWidth) ? screen.x / static_cast<float>(m_ScreenScaleWidth) : 1.0f;
    DebugGui::SetScale(factor);
    m_ScreenWidth = static_cast<int32_t>(screen.x / factor);
    m_ScreenHeight = static_cast<int32_t>(screen.y / factor);
}

// Makes a screen current and returns it to its first tab, unscrolled and not minimised.
// m_CalculateSize is left alone, so a caller that wants the height fitted must set it.
void Wispcat::OpenWindow(Step window, std::vector<Step> steps, const engine::Rect& rect) {
    if (m_ScreenWidth == 0) ApplyScale();  // a screen opened without the main menu first (the editor hooks)
    m_DrawScreen = window;
    SetUpdateScreen(std::move(steps));
    // Init_Log passes m_WindowRect itself as the rectangle, so that field must not be changed
    // earlier in this method.
    m_WindowRect = rect;
    m_Minimum = false;
    m_ToolbarIndex = 0;
    m_SubToolbarIndex = 0;
    m_Scroll = glm::vec2(0);
}

// Draws the title and its buttons. True means that a button was pressed and the window's state has
// changed, so the caller must return without drawing its content.
bool Wispcat::DrawTitleBar(Step exitTo, bool optionButton) {
    const float width = m_WindowRect.width;
    DrawTitle(width);
    DebugGui::SetCursor({kMinimiseX, 0});
    if (DebugGui::Button("^", {kBar, kBar})) {
        m_Minimum = true;
        // The small bar takes over the window's position, while m_WindowRect keeps the full size
        // for the way back.
        m_OLDWindowRect = {m_WindowRect.x, m_WindowRect.y, kMinimisedWidth, kBar};
        return true;
    }
    if (optionButton) {
        // The buttons sit against the right edge: in a window 600 wide this one starts at 520 and
        // "X" at 560.
        DebugGui::SetCursor({width - 2 * kBar, 0});
        if (DebugGui::Button(m_Compact ? "<" : ">", {kBar, kBar})) {
            m_Compact = !m_Compact;
            // Reopens the log to apply the new size, which also goes back to the Console tab and
            // the top of the list.
            Init_Log();
            return true;
        }
    }
    DebugGui::SetCursor({width - kBar, 0});
    if (DebugGui::Button("X", {kBar, kBar})) {
        (this->*exitTo)();
        return true;
    }
    // Content starts below the bar at (8, 44); callers draw from this cursor.
    DebugGui::SetCursor({kPadding, kBar + kFitMargin});
    return false;
}

// Stands in for the current screen while m_Minimum is set. m_DrawScreen is untouched, so "^"
// brings back the same screen on the same tab.
void Wispcat::DrawMinimised() {
    DebugGui::BeginWindow(kMinimisedId, m_OLDWindowRect);
    DrawTitle(kMinimisedWidth);
    DebugGui::SetCursor({kMinimiseX, 0});
    if (DebugGui::Button("^", {kBar, kBar})) {
        m_Minimum = false;
        // Only the position is copied back; width and height still hold the full window's values.
        m_WindowRect.x = m_OLDWindowRect.x;
        m_WindowRect.y = m_OLDWindowRect.y;
    }
    DebugGui::EndWindow();
}

// Sets the window's height from the element drawn last, so a fitted screen must end with its
// lowest element. An element at y 300 with height 32 gives 336.
void Wispcat::FitHeight() {
    const engine::Rect last = DebugGui::GetLastItemRect();
    const float height = last.y + last.height + kFitMargin;
    // Height 0 marks a window that has not been sized yet, and only such a window is centred: a
    // height of 336 on a screen of 400 puts it at y 32. The test must run before the new height is
    // stored.
    if (m_WindowRect.height == 0) m_WindowRect.y = (static_cast<float>(m_ScreenHeight) - height) / 2;
    m_WindowRect.height = height;
    m_CalculateSize = false;
}

// The main menu's "X" leads here: the console goes back to waiting for its gesture, as it does
// when _State turns it on.
void Wispcat::Init_Inital() {
    m_Minimum = false;
    WatchForGesture();
}

// Opens the main menu, which is also where the other screens' "X" leads. The scale is applied
// first because the centring below uses m_ScreenWidth.
void Wispcat::Init_Menu() {
    ApplyScale();
    engine::Rect rect = m_WindowRect;
    // Must be read before OpenWindow replaces m_DrawScreen. The log and system screens sit at x 0,
    // so coming back from them centres the menu, while a menu reached from a window elsewhere
    // keeps that window's x.
    const bool centre = rect.x == 0 || m_DrawScreen == nullptr;
    rect.width = kMenuWidth;
    // Height 0 together with m_CalculateSize asks FitHeight for both a new height and vertical
    // centring.
    rect.height = 0;
    if (centre) rect.x = (static_cast<float>(m_ScreenWidth) - kMenuWidth) / 2;
    OpenWindow(&Wispcat::Draw_Menu, {}, rect);
    m_CalculateSize = true;
}

void Wispcat::Draw_Menu() {
    if (DrawTitleBar(&Wispcat::Init_Inital)) return;
    if (DebugGui::Tabs("menu", m_ToolbarIndex, kMenuTabs, kSmallRowHeight)) {
        m_SubToolbarIndex = 0;
        m_Scroll = glm::vec2(0);
        // The tabs differ in height, so the window is measured again after a change. The User tab
        // is left out because it sets a fixed height below.
        if (m_ToolbarIndex != kUserTab) {
            m_WindowRect.height = 0;
            m_CalculateSize = true;
        }
    }
    // At the menu width of 400 the content is 384 wide and each half 188, with a gap of 8 between
    // them.
    const float half = HalfWidth(m_WindowRect);
    switch (m_ToolbarIndex) {
        case kMainTab: {
            const glm::vec2 button(half, kRowHeight);
            // Each of these buttons opens another screen, so the method returns before drawing
            // more of the menu with state that now belongs to the new screen.
            if (DebugGui::Button("Console", button)) return Init_Log();
            DebugGui::SameLine();
            if (DebugGui::Button("Application", button)) return Init_Application();
            if (DebugGui::Button("Hierarchy", button)) return Init_Hierarchy();
            DebugGui::SameLine();
            if (DebugGui::Button("System", button)) return Init_System();
            if (DebugGui::Button("Objects", button)) return Init_Objects();
            if (DebugGui::Button("Profiler", button)) return Init_Profiler();
            DebugGui::SameLine();
            // The check box writes m_Profiler directly; Profiler_Init runs only on the change to
            // on, not while recording continues.
            if (DebugGui::Toggle("Record", m_Profiler, {half, kRowHeight}) && m_Profiler) Profiler_Init();
            DebugGui::Separator();
            DebugGui::Separator();
            DebugGui::Indent(kHierarchyIndent);
            DebugGui::Label("UI Scale");
            DebugGui::Unindent(kHierarchyIndent);
            // Five buttons share the row with four gaps: (384 - 32) / 5 gives 70.4 each.
            const float scaleButton = (ContentWidth(m_WindowRect) - kSpacing * (kScaleWidths.size() - 1)) /
                                      static_cast<float>(kScaleWidths.size());
            for (size_t i = 0; i < kScaleWidths.size(); ++i) {
                if (i > 0) DebugGui::SameLine();
                if (DebugGui::Button(kScaleLabels[i], {scaleButton, kSmallRowHeight})) {
                    m_ScreenScaleWidth = kScaleWidths[i];
                    // Reopening the menu runs ApplyScale, which puts the new width into effect.
                    return Init_Menu();
                }
            }
            DebugGui::Separator();
            DebugGui::Label(fmt::format("Target Frame Rate {}", engine::Time::TargetFrameRate()));
            auto rate = static_cast<float>(engine::Time::TargetFrameRate());
            if (DebugGui::Slider("##rate", rate, kLowestFrameRate, kHighestFrameRate, ContentWidth(m_WindowRect))) {
                // The slider moves in fractions, but the target is a whole number: 59.7 becomes
                // 59, so 60 needs the very end of the slider.
                engine::Time::SetTargetFrameRate(static_cast<int>(std::floor(rate)));
            }
            break;
        }
        case kHelperTab: {
            // Pointers let the check boxes below write straight into the members. The order is
            // that of kHelperNames.
            bool* const flags[] = {&m_FPS,      &m_TimeControls, &m_GameTime, &m_Memory,
                                   &m_Position, &m_Timer,        &m_Custom,   &m_Screenshot};
            const bool any = std::ranges::any_of(flags, [](const bool* flag) { return *flag; });
            DebugGui::BeginDisabled(!any);
            if (DebugGui::Button("Helpers", {ContentWidth(m_WindowRect), kSmallRowHeight})) {
                // The early return must close the disabled block itself, or its Begin and End
                // would no longer pair up.
                DebugGui::EndDisabled();
                return Init_Helpers();
            }
            DebugGui::EndDisabled();
            DebugGui::Indent(kSmallRowHeight);
            for (size_t i = 0; i < kHelperNames.size(); ++i) DebugGui::Toggle(kHelperNames[i], *flags[i]);
            DebugGui::Unindent(kSmallRowHeight);
            break;
        }
        case kQualityTab: {
            engine::RenderSystem* render = engine::RenderSystem::Find();
            const std::string_view current = render ? render->Quality().GetLevelName() : "";
            DebugGui::Label(engine::Format("  Current: {0}", current));
            for (int level = 0; level < engine::QualitySettings::kLevelCount; ++level) {
                const std::string_view name = engine::QualitySettings::kNames[static_cast<size_t>(level)];
                // Testing render after the button keeps the buttons visible without a render
                // system; a press then has no effect.
                if (DebugGui::Button(name, {ContentWidth(m_WindowRect), kSmallRowHeight}) && render) {
                    render->Quality().SetQualityLevel(level);
                }
            }
            break;
        }
        case kUserTab:
            // Set again on each pass, so the height follows the screen: 400 units high gives a
            // window of 160.
            m_WindowRect.height = static_cast<float>(m_ScreenHeight) * kUserShare;
            DrawUserTabs();
            break;
        default:
            break;
    }
}

// Draws the registered functions, check boxes and sliders. Draw_Menu uses it for the User tab and
// EditorUserMenu calls it directly, so it opens no window of its own.
void Wispcat::DrawUserTabs() {
    if (DebugGui::Tabs("user", m_SubToolbarIndex, kUserTabs, kSmallRowHeight)) m_Scroll = glm::vec2(0);
    DebugGui::Space(2);
    const glm::vec2 cursor = DebugGui::GetCursor();
    // The scroll area takes the height that remains under the tabs, less the padding at the bottom
    // edge.
    DebugGui::BeginScrollArea("user slots", {ContentWidth(m_WindowRect), m_WindowRect.height - cursor.y - kPadding},
                              &m_Scroll);
    const glm::vec2 size(ContentWidth(m_WindowRect) * kUserButtonShare, kSmallRowHeight);
    switch (m_SubToolbarIndex) {
        case 0:
            // The message shows only while the list does not exist. Once something has been
            // registered, removing it leaves an empty tab instead.
            if (!m_CustomFunctions) {
                DebugGui::Label("NO CUSTOM FUNCTIONS");
                break;
            }
            for (size_t i = 0; i < m_CustomFunctions->size(); ++i) {
                const CustomFunction& slot = (*m_CustomFunctions)[i];
                if (slot.m_DisplayName.empty()) continue;
                // The slot number separates buttons that carry the same label.
                DebugGui::PushId(static_cast<int>(i));
                const bool pressed = DebugGui::Button(slot.m_DisplayName, size);
                DebugGui::PopId();
                // The callback may replace its own slot (a relabelled button): call a copy.
                if (pressed && slot.m_Callback) {
                    const CustomFunctionCallback callback = slot.m_Callback;
                    callback();
                    // The callback may have changed the slots, so the loop stops here. The break
                    // still leads to EndScrollArea, which a return would skip.
                    break;
                }
            }
            break;
        case 1:
            if (!m_CustomToggles) {
                DebugGui::Label("NO CUSTOM TOGGLES");
                break;
            }
            for (size_t i = 0; i < m_CustomToggles->size(); ++i) {
                CustomToggles& slot = (*m_CustomToggles)[i];
                if (slot.m_DisplayName.empty()) continue;
                DebugGui::PushId(static_cast<int>(i));
                bool state = slot.m_State;
                const bool flipped = DebugGui::Toggle(slot.m_DisplayName, state, size);
                DebugGui::PopId();
                if (flipped) {
                    // Stored before the callback runs, so a callback that fills this slot again
                    // has the last word on its state.
                    slot.m_State = state;
                    if (const CustomToggleCallback callback = slot.m_Callback) {
                        callback(state);
                        break;
                    }
                }
            }
            break;
        case 2:
            if (!m_CustomVariables) {
                DebugGui::Label("NO CUSTOM VARIABLES");
                break;
            }
            for (size_t i = 0; i < m_CustomVariables->size(); ++i) {
                CustomVariables& slot = (*m_CustomVariables)[i];
                if (slot.m_DisplayName.empty()) continue;
                // The sliders share the label "##value", so the slot number is what tells them
                // apart. Each one edits m_Value in place and no callback is told.
                DebugGui::PushId(static_cast<int>(i));
                DebugGui::Slider("##value", slot.m_Value, slot.m_Min, slot.m_Max, size.x);
                DebugGui::PopId();
            }
            break;
        default:
            break;
    }
    DebugGui::EndScrollArea();
}

// Sets the log window's rectangle at the top left corner: the whole screen, or a part of it in
// compact mode. Compact mode halves the longer side and keeps 0.9 of the other: 700 x 400 becomes
// 350 x 360, and 400 x 700 becomes 360 x 350. A square screen counts as landscape.
void Wispcat::Draw_LogInit() {
    Wispcat* console = Registered();
    if (!console) return;
    constexpr float kCompactShort = 0.5f;
    constexpr float kCompactLong = 0.9f;
    const auto width = static_cast<float>(console->m_ScreenWidth);
    const auto height = static_cast<float>(console->m_ScreenHeight);
    engine::Rect rect{0, 0, width, height};
    if (console->m_Compact) {
        const bool landscape = width >= height;
        rect.width = width * (landscape ? kCompactShort : kCompactLong);
        rect.height = height * (landscape ? kCompactLong : kCompactShort);
    }
    console->m_WindowRect = rect;
}

void Wispcat::Init_Log() {
    // Comes before Draw_LogInit because it may have to apply the scale first, and that sets the
    // screen size Draw_LogInit reads. The rectangle passed here is then replaced.
    OpenWindow(&Wispcat::Draw_LogScreen, {}, m_WindowRect);
    Draw_LogInit();
}

void Wispcat::Draw_LogScreen() {
    if (DrawTitleBar(&Wispcat::Init_Menu, true)) return;
    Draw_Log();
}

void Wispcat::Draw_Log() {
    Wispcat* console = Registered();
    if (!console) return;
    if (DebugGui::Tabs("log", console->m_ToolbarIndex, kLogTabs, kSmallRowHeight)) {
        console->m_Scroll = glm::vec2(0);
        // The filter page is fitted to its content, which changes the window's height; moving to
        // another tab restores the log's normal rectangle.
        if (console->m_ToolbarIndex == kFilterTab) {
            console->m_CalculateSize = true;
        } else {
            Draw_LogInit();
        }
    }
    switch (console->m_ToolbarIndex) {
        case kConsoleTab:
            console->DrawConsoleEntries();
            break;
        case kFilterTab:
            console->DrawConsoleFilter();
            break;
        default:
            break;
    }
}

void Wispcat::DrawConsoleEntries() {
    // Below the tabs, which stand a little taller here than the layout's 70 allows for.
    const float top = std::max(kLogTop, DebugGui::GetCursor().y);
    DebugGui::SetCursor({kPadding, top});
    DebugGui::BeginScrollArea("entries", {ContentWidth(m_WindowRect), m_WindowRect.height - top - kPadding}, &m_Scroll);
    if (m_ConsoleLog) {
        // Hidden entries are counted too, so a change of filter does not renumber the entries that
        // stay visible.
        int id = 0;
        for (ConsoleLog& entry : *m_ConsoleLog) {
            ++id;
            const uint32_t levelBit = 1u << static_cast<uint32_t>(entry.m_Type);
            // An entry must pass both masks: its type's bit must be set in m_FilterType and its
            // page mask must share a bit with m_Filter. A type with value 2 needs the bit worth 4.
            if ((static_cast<uint32_t>(m_FilterType) & levelBit) == 0 || (entry.m_Page & m_Filter) == 0) continue;
            DebugGui::PushId(id);
            entry.Display(eLogPassage::Time);
            DebugGui::PopId();
        }
    }
    DebugGui::EndScrollArea();
}

void Wispcat::DrawConsoleFilter() {
    MaskRow("Types:", m_FilterType);
    DebugGui::Indent(kSmallRowHeight);
    for (size_t level = 0; level < kLevelNames.size(); ++level) {
        BitToggle(kLevelNames[level], m_FilterType, static_cast<int>(level));
    }
    DebugGui::Unindent(kSmallRowHeight);
    DebugGui::Space(10);
    // The page row repeats the labels "All", "Invert" and "None" from the type row; the extra id
    // keeps the two sets of buttons apart.
    DebugGui::PushId(1);
    MaskRow("Pages:", m_Filter);
    BitToggle("Default", m_Filter, 0);
    for (size_t i = 0; i < m_PageList.size(); ++i) {
        DebugGui::PushId(static_cast<int>(i) + 1);
        // Bit 0 belongs to "Default", so names in m_PageList start at bit 1: the first has the
        // flag 2, the second 4.
        BitToggle(m_PageList[i], m_Filter, static_cast<int>(i) + 1);
        DebugGui::PopId();
    }
    DebugGui::PopId();
    // Requested on every pass, so the window keeps up with the number of page names.
    m_CalculateSize = true;
}

// Takes half the screen in each direction but keeps the position of the window it was opened from.
void Wispcat::Init_Application() {
    engine::Rect rect = m_WindowRect;
    rect.width = static_cast<float>(m_ScreenWidth) / 2;
    rect.height = static_cast<float>(m_ScreenHeight) / 2;
    OpenWindow(&Wispcat::Draw_Application, {}, rect);
}

void Wispcat::Draw_Application() {
    if (DrawTitleBar(&Wispcat::Init_Menu)) return;
    if (DebugGui::Tabs("pages", m_ToolbarIndex, kPageTabs, kSmallRowHeight)) m_Scroll = glm::vec2(0);
    const glm::vec2 cursor = DebugGui::GetCursor();
    DebugGui::BeginScrollArea("page", {ContentWidth(m_WindowRect), m_WindowRect.height - cursor.y - kPadding},
                              &m_Scroll);
    const std::optional<std::vector<std::string>>* page =
        m_ApplicationList ? &(*m_ApplicationList)[static_cast<size_t>(m_ToolbarIndex)] : nullptr;
    // Two cases count as no data: the console holds no page list, or the chosen page has not
    // received a line yet.
    if (!page || !*page) {
        DebugGui::Label("NO DATA!");
    } else {
        for (const std::string& line : **page) DebugGui::Label(line);
    }
    DebugGui::EndScrollArea();
}

void Wispcat::Init_Hierarchy() {
    constexpr float kShare = 0.75f;
    engine::Rect rect = m_WindowRect;
    rect.width = static_cast<float>(m_ScreenWidth) * kShare;
    rect.height = static_cast<float>(m_ScreenHeight) * kShare;
    OpenWindow(&Wispcat::Draw_Hierarchy, {}, rect);
}

// Shows the scene as a tree above which the selected object's details appear. m_Selection holds
// the chain of opened objects from a root downwards, and its last element is the selected one.
void Wispcat::Draw_Hierarchy() {
    if (DrawTitleBar(&Wispcat::Init_Menu)) return;
    if (DebugGui::Button("Refresh", {0, kRowHeight})) {
        m_Selection.clear();  // closes the opened root and the object selected under it
        m_Roots.clear();
        // The roots are a snapshot taken on Refresh, so a root created later is missing until the
        // next press. Children are read from the scene on each pass.
        for (engine::SceneObject* root : engine::World::Get().GetRoots()) {
            m_Roots.emplace_back(&root->GetTransform());
        }
    }
    DebugGui::SameLine();
    DebugGui::Toggle("Local Transform", m_LocalTransform, {0, kSmallRowHeight});

    // The selected object may have been destroyed in the meantime; its reference then gives null
    // and the details are left out.
    engine::Transform* selected = m_Selection.empty() ? nullptr : m_Selection.back().Get();
    if (selected) {
        engine::SceneObject& object = selected->GetSceneObject();
        bool active = object.IsActiveSelf();
        if (DebugGui::Toggle(object.GetName(), active)) object.SetActive(active);
        if (m_LocalTransform) {
            DebugGui::Label(fmt::format("  localPos {}", Vector3Text(selected->GetLocalPosition())));
            DebugGui::Label(
                fmt::format("  localRot {}", Vector3Text(engine::Quaternions::ToEuler(selected->GetLocalRotation()))));
        } else {
            DebugGui::Label(fmt::format("  WorldPos {}", Vector3Text(selected->GetPosition())));
            DebugGui::Label(
                fmt::format("  WorldRot {}", Vector3Text(engine::Quaternions::ToEuler(selected->GetRotation()))));
        }
        DebugGui::Label(fmt::format("  localScale    {}", Vector3Text(selected->GetLocalScale())));
        if (std::shared_ptr<engine::Texture> texture = MainTextureOf(object)) {
            // The picture goes to the top right corner, outside the flow of labels. Restoring the
            // cursor lets the tree continue below the text as if no picture had been drawn.
            const glm::vec2 back = DebugGui::GetCursor();
            DebugGui::SetCursor({m_WindowRect.width - kPreviewSize - kPadding, kPreviewTop});
            DebugGui::Image(texture, {kPreviewSize, kPreviewSize});
            DebugGui::SetCursor(back);
        }
    }
    DebugGui::Separator();
    const glm::vec2 cursor = DebugGui::GetCursor();
    DebugGui::BeginScrollArea("roots", {ContentWidth(m_WindowRect), m_WindowRect.height - cursor.y - kPadding},
                              &m_Scroll);
    DrawHierarchyLevel(m_Roots, 0);
    DebugGui::EndScrollArea();
}

// Draws one level of the tree and calls itself for the opened object's children. An object is open
// when m_Selection holds it at this depth, so at most one branch per level is unfolded.
void Wispcat::DrawHierarchyLevel(const std::vector<engine::Ref<engine::Transform>>& level, size_t depth) {
    for (size_t i = 0; i < level.size(); ++i) {
        engine::Transform* transform = level[i].Get();
        if (!transform) continue;  // destroyed since it was collected
        engine::SceneObject& object = transform->GetSceneObject();
        const bool isOpen = depth < m_Selection.size() && m_Selection[depth].Get() == transform;
        bool ticked = isOpen;
        DebugGui::PushId(static_cast<int>(i));
        DebugGui::PushColor(object.IsActiveSelf() ? kActiveColour : kInactiveColour);
        const bool flipped = DebugGui::Toggle(object.GetName(), ticked, {0, kSmallRowHeight});
        DebugGui::PopColor();
        DebugGui::PopId();
        if (flipped) {
            // Cuts off this level and the ones below before adding the new choice. With A, B, C
            // open, ticking D at depth 1 leaves A, D, while unticking B leaves A. Only open
            // objects are entered, so depth never exceeds the list's size and this cannot add
            // empty references.
            m_Selection.resize(depth);
            if (ticked) m_Selection.emplace_back(transform);
            return;  // the levels below changed; they are drawn in the next pass
        }
        if (!isOpen || object.GetChildCount() == 0) continue;
        std::vector<engine::Ref<engine::Transform>> children;
        for (engine::SceneObject* child : object.GetChildren()) children.emplace_back(&child->GetTransform());
        // The parent's id is pushed again around its children, because their own ids start from 0
        // at each level.
        DebugGui::PushId(static_cast<int>(i));
        DebugGui::Indent(kHierarchyIndent);
        DrawHierarchyLevel(children, depth + 1);
        DebugGui::Unindent(kHierarchyIndent);
        DebugGui::PopId();
    }
}

void Wispcat::Init_System() {
    constexpr float kWidthShare = 0.9f;
    // Placed at the top left corner; x 0 also makes Init_Menu centre the menu on the way back.
    OpenWindow(&Wispcat::Draw_System, {},
               {0, 0, static_cast<float>(m_ScreenWidth) * kWidthShare, static_cast<float>(m_ScreenHeight) / 2});
}

// Lists facts about the program, the system and the display. Rows with a literal argument read the
// same on every device; the others come from the device record, the world or the current screen
// size.
void Wispcat::Draw_System() {
    if (DrawTitleBar(&Wispcat::Init_Menu)) return;
    if (DebugGui::Tabs("system", m_ToolbarIndex, kSystemTabs, kSmallRowHeight)) m_Scroll = glm::vec2(0);
    const glm::vec2 cursor = DebugGui::GetCursor();
    DebugGui::BeginScrollArea("facts", {ContentWidth(m_WindowRect), m_WindowRect.height - cursor.y - kPadding},
                              &m_Scroll);
    constexpr float kFactIndent = 10;
    DebugGui::Indent(kFactIndent);
    engine::World& world = engine::World::Get();
    const engine::DeviceFacts& device = world.GetPlatform().device;
    const glm::vec2 screen = ScreenPixels();
    const auto line = [](std::string_view pattern, const auto&... args) {
        DebugGui::Label(engine::Format(pattern, args...));
    };
    switch (m_ToolbarIndex) {
        case 0:
            line("Data Path : {0}", world.GetResources().ContentFolder());
            line("Persistent Data Path : {0}", world.GetSettings().Folder().string());
            line("Engine Version : {0}", device.appVersion);
            line("Platform Name : {0}", device.platform);
            line("Streamed Bytes : {0}", 0);
            line("System Language : {0}", device.languageCode);
            line("Level Count : {0}", static_cast<int>(world.GetSceneList().size()));
            line("Run In Background : {0}", TrueFalse(false));
            line("Web Security Enabled : {0}", TrueFalse(false));
            break;
        case 1:
            line("Device Model : {0}", device.model);
            line("Device Name : {0}", device.boardName);
            line("Device Type : {0}", "Desktop");
            line("Device Unique Identifier : {0}", "n/a");
            line("Vibration : {0}", TrueFalse(false));
            line("Gyroscope : {0}", TrueFalse(false));
            line("Accelerometer : {0}", TrueFalse(false));
            line("OS : {0}", device.operatingSystem);
            line("System Memory Size : {0}", device.memoryMiB);
            line("Processor Type : {0}", device.processorType);
            line("Processor Count : {0}", device.processorCount);
            // Derived from the shape of the screen, not from a sensor; equal sides count as
            // landscape.
            line("Device Orientation : {0}", screen.x >= screen.y ? "Landscape" : "Portrait");
            break;
        case 2:
            // Shows the current screen size with the target frame rate, which is the requested
            // rate and not a measured one.
            line("Resolution : {0} x {1} @ {2}", static_cast<int>(screen.x), static_cast<int>(screen.y),
                 engine::Time::TargetFrameRate());
            line("Display : {0} x {1}", device.screenWidth, device.screenHeight);
            line("Graphics Device ID : {0}", 0);
            line("Graphics Device Name: {0}", device.gpuName);
            line("Graphics Device Vendor: {0}", "");
            line("Graphics Device Version: {0}", "OpenGL ES 3.0");
            line("DPI {0}", device.dpi);
            line("Orientation {0}", screen.x >= screen.y ? "Landscape" : "Portrait");
            line("Graphics Memory Size : {0}", device.graphicsMemoryMiB);
            line("Shader Level : {0}", 30);
            line("Max Texture Size : {0}", 2048);
            line("Render Textures : {0}", TrueFalse(true));
            line("Shadows : {0}", TrueFalse(false));
            line("Image Effects : {0}", TrueFalse(true));
            line("Stencil : {0}", 8);
            line("Sparse Textures : {0}", TrueFalse(false));
            line("Render To Cubemap : {0}", TrueFalse(false));
            line("Speaker Mode : {0}", "Stereo");
            break;
        default:
            break;
    }
    DebugGui::Unindent(kFactIndent);
    DebugGui::EndScrollArea();
}

// Draws the user tabs without opening a window, so the caller must provide one. Sizes still come
// from the console's m_WindowRect, and the chosen tab and scroll position are shared with the main
// menu.
void Wispcat::EditorUserMenu() {
    if (Wispcat* console = Registered()) console->DrawUserTabs();
}

}  // namespace game

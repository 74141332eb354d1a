#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Rect.h"

namespace engine {

class Texture;

/// Immediate-mode debug windows, for components to draw in their OnDebugGui hook. Positions and sizes are in GUI
/// units from the top left of the screen; SetScale says how many pixels a unit is. A zero size means "fit the
/// content". Outside the GUI pass every call does nothing and answers false.
class DebugGui {
public:
    /// Pixels per unit, from this frame on; 1 by default.
    static void SetScale(float pixelsPerUnit);
    static float GetScale();
    /// The screen in units.
    static glm::vec2 GetScreenSize();
    /// True while the GUI pass runs.
    static bool IsDrawing();

    /// A window without a title bar at `rect`. The user may drag it (unless `draggable` is false); `rect` then
    /// holds where it went. Always pair with EndWindow.
    static void BeginWindow(std::string_view id, Rect& rect, bool draggable = true);
    static void EndWindow();

    /// Where the next item goes, relative to the window's top left.
    static void SetCursor(const glm::vec2& position);
    static glm::vec2 GetCursor();
    /// Puts the next item to the right of the last one.
    static void SameLine(float spacing = -1);
    /// A vertical gap.
    static void Space(float height);
    static void Indent(float width);
    static void Unindent(float width);
    /// The last item's rectangle, relative to the window's top left.
    static Rect GetLastItemRect();

    static void Label(std::string_view text);
    static void Label(std::string_view text, const glm::vec4& color);
    /// A label placed on the screen itself, outside any window and over them all: `rect` in units from the top
    /// left, the text at its top left and cut to it.
    static void Label(const Rect& rect, std::string_view text, const glm::vec4& color);
    /// A filled box with its text in the middle.
    static void Box(std::string_view text, const glm::vec2& size);
    /// A thin line across the window.
    static void Separator(float height = 2);
    /// True in the frame the button is clicked.
    static bool Button(std::string_view text, const glm::vec2& size = glm::vec2(0));
    /// A check box; true in the frame the user flips `value`.
    static bool Toggle(std::string_view text, bool& value, const glm::vec2& size = glm::vec2(0));
    /// A horizontal slider; true while the user moves `value`.
    static bool Slider(std::string_view id, float& value, float min, float max, float width = 0);
    /// A one-line text field; true in each frame the user edits `text`.
    static bool TextInput(std::string_view id, std::string& text, float width = 0);
    /// A row of tabs; true in the frame the user picks another, which `selected` then holds.
    static bool Tabs(std::string_view id, int& selected, std::span<const std::string_view> labels, float height = 0);
    static void Image(const std::shared_ptr<Texture>& texture, const glm::vec2& size);
    /// Bars or a line through `values`, starting at `offset` and wrapping round; `max` is the top of the graph.
    static void PlotBars(std::string_view id, std::span<const float> values, int offset, float max,
                         const glm::vec2& size);
    static void PlotLines(std::string_view id, std::span<const float> values, int offset, float max,
                          const glm::vec2& size);

    /// A scrolled region; `scroll`, when given, is read and written as the position scrolled to.
    static void BeginScrollArea(std::string_view id, const glm::vec2& size, glm::vec2* scroll = nullptr);
    static void EndScrollArea();
    /// A tree node; true when open, and only then must EndTree follow.
    static bool BeginTree(std::string_view label, bool openByDefault = false);
    static void EndTree();
    /// Items inside are drawn dimmed and cannot be used.
    static void BeginDisabled(bool disabled = true);
    static void EndDisabled();
    /// The colour of text and marks until PopColor.
    static void PushColor(const glm::vec4& color);
    static void PopColor();
    /// Keeps items of equal text apart: every item until PopId is told apart by `id`.
    static void PushId(int id);
    static void PopId();
};

}  // namespace engine

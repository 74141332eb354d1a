/*
 * Turns the static DebugGui calls into ImGui calls, for as long as the current world's GUI pass is
 * drawing. Widgets and layout calls first go through Pass, which finds the system and makes sure
 * its ImGui frame is begun; the scale and IsDrawing ask the system directly. Calls that leave
 * something open in ImGui, such as a window, a tree or a colour, record a scope with the system
 * after opening it. The matching end call names the same kind of scope and touches ImGui only if
 * the system's Close answers true, because ImGui does not tolerate an end without its begin.
 */
#include "engine/debuggui/DebugGui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "engine/debuggui/DebugGuiSystem.h"

namespace engine {

namespace {

using Scope = DebugGuiSystem::Scope;

/// The system of the current world while its GUI pass runs, with the pass's frame begun; null otherwise, and every
/// call is then a no-op.
DebugGuiSystem* Pass() {
    DebugGuiSystem* system = DebugGuiSystem::Find();
    if (!system || !system->IsDrawing()) return nullptr;
    system->OpenFrame();
    return system;
}

/// ImGui takes text to the end of the string, so views are copied into one buffer that is reused.
const char* Text(std::string_view text) {
    // Each call overwrites the last text, so the pointer holds only until the next call on the
    // same thread. A function that needs two texts at once must keep one in a string of its own.
    static thread_local std::string buffer;
    buffer.assign(text);
    return buffer.c_str();
}

ImVec2 ToIm(const glm::vec2& v) {
    return {v.x, v.y};
}

ImVec4 ToIm(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

void Plot(bool bars, std::string_view id, std::span<const float> values, int offset, float max, const glm::vec2& size) {
    if (!Pass() || values.empty()) return;
    const int count = static_cast<int>(values.size());
    // In C++ a remainder takes the sign of the dividend, so the count is added and the remainder
    // taken again. With 10 values, 23 becomes 3, and -3 becomes -3 + 10 = 7. The check for empty
    // values above keeps the count from being zero here.
    offset = ((offset % count) + count) % count;
    if (bars) {
        ImGui::PlotHistogram(Text(id), values.data(), count, offset, nullptr, 0, max, ToIm(size));
    } else {
        ImGui::PlotLines(Text(id), values.data(), count, offset, nullptr, 0, max, ToIm(size));
    }
}

}  // namespace

void DebugGui::SetScale(float pixelsPerUnit) {
    if (DebugGuiSystem* system = DebugGuiSystem::Find()) system->SetScale(pixelsPerUnit);
}

float DebugGui::GetScale() {
    DebugGuiSystem* system = DebugGuiSystem::Find();
    return system ? system->GetScale() : 1;
}

glm::vec2 DebugGui::GetScreenSize() {
    if (!Pass()) return glm::vec2(0);
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    return {size.x, size.y};
}

bool DebugGui::IsDrawing() {
    const DebugGuiSystem* system = DebugGuiSystem::Find();
    return system && system->IsDrawing();
}

void DebugGui::BeginWindow(std::string_view id, Rect& rect, bool draggable) {
    DebugGuiSystem* system = Pass();
    if (!system) return;
    std::string name(id);
    // The system decides whether the caller's rectangle is forced on ImGui in this frame. Forcing
    // it when the user has just dragged the window would undo the drag; without it ImGui keeps the
    // window where it is.
    if (system->TakeWindowRect(name, rect)) {
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
    }
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar;
    if (!draggable) flags |= ImGuiWindowFlags_NoMove;
    // The result of Begin is not needed: ImGui wants an End whatever it answers, so the scope is
    // opened in either case.
    ImGui::Begin(name.c_str(), nullptr, flags);
    system->Open(Scope::Window);
    // Read back after Begin, so that the caller and the system both hold the place ImGui really
    // uses, including a drag.
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    rect = {position.x, position.y, size.x, size.y};
    system->StoreWindowRect(name, rect);
}

void DebugGui::EndWindow() {
    DebugGuiSystem* system = Pass();
    if (system && system->Close(Scope::Window)) ImGui::End();
}

void DebugGui::SetCursor(const glm::vec2& position) {
    if (Pass()) ImGui::SetCursorPos(ToIm(position));
}

glm::vec2 DebugGui::GetCursor() {
    if (!Pass()) return glm::vec2(0);
    const ImVec2 cursor = ImGui::GetCursorPos();
    return {cursor.x, cursor.y};
}

void DebugGui::SameLine(float spacing) {
    // A negative spacing makes ImGui use the spacing of its style.
    if (Pass()) ImGui::SameLine(0, spacing);
}

void DebugGui::Space(float height) {
    if (Pass()) ImGui::Dummy(ImVec2(0, height));
}

void DebugGui::Indent(float width) {
    // ImGui takes a width of 0 as its style's indent. Unindent must get the same width to come
    // back to the same column.
    if (Pass()) ImGui::Indent(width);
}

void DebugGui::Unindent(float width) {
    if (Pass()) ImGui::Unindent(width);
}

Rect DebugGui::GetLastItemRect() {
    if (!Pass()) return {};
    const ImVec2 origin = ImGui::GetWindowPos();
    const ImVec2 low = ImGui::GetItemRectMin();
    const ImVec2 high = ImGui::GetItemRectMax();
    // ImGui reports items in screen coordinates. In a window at (100, 50), an item from (120, 60)
    // to (180, 80) gives x 20, y 10, width 60 and height 20.
    return {low.x - origin.x, low.y - origin.y, high.x - low.x, high.y - low.y};
}

void DebugGui::Label(std::string_view text) {
    // Takes the start and end of the text, so the view needs no terminator and no copy, and a
    // percent sign is printed as it is.
    if (Pass()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void DebugGui::Label(std::string_view text, const glm::vec4& color) {
    if (!Pass()) return;
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(color));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

void DebugGui::Label(const Rect& rect, std::string_view text, const glm::vec4& color) {
    if (!Pass()) return;
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    const ImVec2 low(rect.x, rect.y);
    const ImVec2 high(rect.x + rect.width, rect.y + rect.height);
    // The clip rectangle is cut with the one already in force. The text is only drawn and adds no
    // item, so the layout and GetLastItemRect stay as they were.
    draw.PushClipRect(low, high, true);
    draw.AddText(low, ImGui::ColorConvertFloat4ToU32(ToIm(color)), text.data(), text.data() + text.size());
    draw.PopClipRect();
}

void DebugGui::Box(std::string_view text, const glm::vec2& size) {
    if (!Pass()) return;
    const ImVec2 low = ImGui::GetCursorScreenPos();
    // A width that is not positive takes the rest of the line, and such a height takes that of a
    // normal framed widget.
    const ImVec2 area(size.x > 0 ? size.x : ImGui::GetContentRegionAvail().x,
                      size.y > 0 ? size.y : ImGui::GetFrameHeight());
    const ImVec2 high(low.x + area.x, low.y + area.y);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(low, high, ImGui::GetColorU32(ImGuiCol_FrameBg), ImGui::GetStyle().FrameRounding);
    const ImVec2 textSize = ImGui::CalcTextSize(text.data(), text.data() + text.size());
    // Half of what is left over goes before the text: in a box 200 wide, a text 80 wide starts at
    // 60. A text larger than the box sticks out equally on both sides, as nothing clips it to the
    // box.
    draw.AddText(ImVec2(low.x + (area.x - textSize.x) * 0.5f, low.y + (area.y - textSize.y) * 0.5f),
                 ImGui::GetColorU32(ImGuiCol_Text), text.data(), text.data() + text.size());
    // Drawing into the list does not move the cursor; the dummy item claims the area so that the
    // next item lands after it.
    ImGui::Dummy(area);
}

void DebugGui::Separator(float height) {
    if (!Pass()) return;
    const ImVec2 low = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::GetWindowDrawList()->AddRectFilled(low, ImVec2(low.x + width, low.y + height),
                                              ImGui::GetColorU32(ImGuiCol_Separator));
    ImGui::Dummy(ImVec2(width, height));
}

bool DebugGui::Button(std::string_view text, const glm::vec2& size) {
    return Pass() && ImGui::Button(Text(text), ToIm(size));
}

bool DebugGui::Toggle(std::string_view text, bool& value, const glm::vec2& size) {
    if (!Pass()) return false;
    // A check box sits in the middle of the height asked for, its text beside it.
    const ImVec2 start = ImGui::GetCursorPos();
    const float box = ImGui::GetFrameHeight();
    // With a height of 30 and a box of 20, the check box moves down by 5.
    if (size.y > box) ImGui::SetCursorPosY(start.y + (size.y - box) * 0.5f);
    const bool changed = ImGui::Checkbox(Text(text), &value);
    if (size.x > 0 || size.y > box) {
        const ImVec2 after = ImGui::GetCursorPos();
        ImGui::SetCursorPos(start);
        // A dummy laid over the check box from the same start claims the whole size asked for, or
        // the check box's own width if that is larger. It then counts as the last item, so
        // GetLastItemRect gives the full area.
        ImGui::Dummy(ImVec2(std::max(size.x, ImGui::GetItemRectSize().x), std::max(size.y, box)));
        if (after.y > ImGui::GetCursorPos().y) ImGui::SetCursorPos(after);
    }
    return changed;
}

bool DebugGui::Slider(std::string_view id, float& value, float min, float max, float width) {
    if (!Pass()) return false;
    if (width > 0) ImGui::SetNextItemWidth(width);
    return ImGui::SliderFloat(Text(id), &value, min, max);
}

bool DebugGui::TextInput(std::string_view id, std::string& text, float width) {
    if (!Pass()) return false;
    if (width > 0) ImGui::SetNextItemWidth(width);
    const std::string label(id);
    // This overload comes from imgui_stdlib and resizes the string as the user types, so the text
    // has no fixed limit.
    return ImGui::InputText(label.c_str(), &text);
}

bool DebugGui::Tabs(std::string_view id, int& selected, std::span<const std::string_view> labels, float height) {
    if (!Pass() || labels.empty()) return false;
    // ImGui hashes the id at once, so the labels below may reuse the text buffer. With the index
    // pushed for each button, equal labels stay apart, both within a row and between rows.
    ImGui::PushID(Text(id));
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // The gaps come off first and the rest is shared equally: three labels in a width of 320 with
    // gaps of 10 get (320 - 20) / 3 = 100 each. An empty row has already returned, which keeps the
    // divisor above zero.
    const float width = (ImGui::GetContentRegionAvail().x - spacing * static_cast<float>(labels.size() - 1)) /
                        static_cast<float>(labels.size());
    bool changed = false;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        // Kept from before the click, because a click changes `selected` and the colour must be
        // popped exactly when it was pushed. A selection outside the row highlights no tab.
        const bool current = static_cast<int>(i) == selected;
        if (current) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button(Text(labels[i]), ImVec2(width, height)) && !current) {
            selected = static_cast<int>(i);
            changed = true;
        }
        ImGui::PopID();
        if (current) ImGui::PopStyleColor();
    }
    ImGui::PopID();
    return changed;
}

void DebugGui::Image(const std::shared_ptr<Texture>& texture, const glm::vec2& size) {
    DebugGuiSystem* system = Pass();
    if (!system || !texture) return;
    // Textures run from the bottom up: the top of the picture is at v = 1.
    ImGui::Image(system->TextureId(texture), ToIm(size), ImVec2(0, 1), ImVec2(1, 0));
}

void DebugGui::PlotBars(std::string_view id, std::span<const float> values, int offset, float max,
                        const glm::vec2& size) {
    Plot(true, id, values, offset, max, size);
}

void DebugGui::PlotLines(std::string_view id, std::span<const float> values, int offset, float max,
                         const glm::vec2& size) {
    Plot(false, id, values, offset, max, size);
}

void DebugGui::BeginScrollArea(std::string_view id, const glm::vec2& size, glm::vec2* scroll) {
    DebugGuiSystem* system = Pass();
    if (!system) return;
    // As with windows, ImGui wants EndChild whatever BeginChild answers, so the scope is opened
    // regardless.
    ImGui::BeginChild(Text(id), ToIm(size));
    system->Open(Scope::ScrollArea);
    if (!scroll) return;
    if (scroll->x != ImGui::GetScrollX()) ImGui::SetScrollX(scroll->x);
    if (scroll->y != ImGui::GetScrollY()) ImGui::SetScrollY(scroll->y);
    *scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
}

void DebugGui::EndScrollArea() {
    DebugGuiSystem* system = Pass();
    if (system && system->Close(Scope::ScrollArea)) ImGui::EndChild();
}

bool DebugGui::BeginTree(std::string_view label, bool openByDefault) {
    DebugGuiSystem* system = Pass();
    if (!system) return false;
    // The default applies only until ImGui has an open or closed state stored for the node; after
    // that the user's choice holds. A closed node pushes nothing in ImGui, so a scope is recorded
    // only for an open one.
    const bool open = ImGui::TreeNodeEx(Text(label), openByDefault ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    if (open) system->Open(Scope::Tree);
    return open;
}

void DebugGui::EndTree() {
    DebugGuiSystem* system = Pass();
    if (system && system->Close(Scope::Tree)) ImGui::TreePop();
}

void DebugGui::BeginDisabled(bool disabled) {
    DebugGuiSystem* system = Pass();
    if (!system) return;
    // ImGui opens a level even when `disabled` is false, so the scope is recorded either way and
    // EndDisabled must still follow. A false level inside a disabled one does not enable its items
    // again.
    ImGui::BeginDisabled(disabled);
    system->Open(Scope::Disabled);
}

void DebugGui::EndDisabled() {
    DebugGuiSystem* system = Pass();
    if (system && system->Close(Scope::Disabled)) ImGui::EndDisabled();
}

void DebugGui::PushColor(const glm::vec4& color) {
    DebugGuiSystem* system = Pass();
    if (!system) return;
    // Replaces ImGui's text colour, which Box reads as well; a Label with its own colour overrides
    // it for that label alone.
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(color));
    system->Open(Scope::Color);
}

void DebugGui::PopColor() {
    DebugGuiSystem* system = Pass();
    if (system && system->Close(Scope::Color)) ImGui::PopStyleColor();
}

void DebugGui::PushId(int id) {
    DebugGuiSystem* system = Pass();
    if (!system) return;
    // ImGui combines the id with those already pushed, so the same number under two different
    // parents still tells their items apart.
    ImGui::PushID(id);
    system->Open(Scope::Id);
}

void DebugGui::PopId() {
    DebugGuiSystem* system = Pass();
    if (system && system->Close(Scope::Id)) ImGui::PopID();
}

}  // namespace engine

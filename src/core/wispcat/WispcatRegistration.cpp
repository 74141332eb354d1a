/*
 * Stores what game code registers with the debug console: named functions, check boxes, sliders,
 * text lines, timers and application log lines. The calls without an underscore look the console
 * up through Registered() and pass their arguments to the underscored method of the same name.
 * With no console they do nothing, or answer kFreeSlot, or 0 for CustomText. The lists are
 * optionals that stay empty until first needed, and the screens read them when they draw. _State
 * decides once whether the console goes on or off, and going off releases most of these lists.
 */
#include <algorithm>

#include "core/wispcat/Wispcat.h"
#include "engine/time/Time.h"

namespace game {

namespace {
constexpr float kMillisecondsPerSecond = 1000;

// Rejects negatives first, then compares the signed index with the unsigned size by value, so -1
// can't turn into a huge index.
bool InRange(int32_t index, size_t size) {
    return index >= 0 && std::cmp_less(index, size);
}

/// The slot sequence shared by functions, check boxes and sliders: the list is made on first use; -1 takes the
/// highest free slot (or answers -1); an index past the list comes back unchanged with nothing stored.
template <class Slot, class IsFree>
int32_t StoreInSlot(std::optional<std::vector<Slot>>& list, size_t size, int32_t index, Slot slot, IsFree isFree) {
    // The list gets its full number of default slots at once and is not resized here, so an index
    // handed out stays valid until the list is reset.
    if (!list) list.emplace(size);
    std::vector<Slot>& slots = *list;
    if (index == Wispcat::kFreeSlot) {
        const auto free = std::find_if(slots.rbegin(), slots.rend(), isFree);
        if (free == slots.rend()) return Wispcat::kFreeSlot;
        // A reverse iterator's distance to rend() is its forward index plus one. In a list of 10
        // with only slot 7 free, the distance is 8 and the index becomes 7.
        index = static_cast<int32_t>(slots.rend() - free) - 1;
    }
    if (!InRange(index, slots.size())) return index;
    slots[static_cast<size_t>(index)] = std::move(slot);
    return index;
}
}  // namespace

// A slot counts as free while it has no callback. A function stored with a name but an empty
// callback can therefore be overwritten by the next automatic add.
int32_t Wispcat::_AddFunction(int32_t index, std::string_view name, CustomFunctionCallback callback) {
    return StoreInSlot(m_CustomFunctions, kFunctionSlots, index, {std::string(name), std::move(callback)},
                       [](const CustomFunction& slot) { return !slot.m_Callback; });
}

// Resetting the slot drops the callback, which makes it free again, and the name, which takes its
// button off the "User" tab.
void Wispcat::_RemoveFunction(int32_t index) {
    if (!m_CustomFunctions || !InRange(index, m_CustomFunctions->size())) return;
    (*m_CustomFunctions)[static_cast<size_t>(index)] = {};
}

int32_t Wispcat::_AddToggle(int32_t index, std::string_view name, bool state, CustomToggleCallback callback) {
    return StoreInSlot(m_CustomToggles, kToggleSlots, index, {std::string(name), state, std::move(callback)},
                       [](const CustomToggles& slot) { return !slot.m_Callback; });
}

// Clears just the two fields that matter: an empty name hides the check box and a null callback
// frees the slot. m_State keeps its old value until the slot is filled again.
void Wispcat::_RemoveToggle(int32_t index) {
    if (!m_CustomToggles || !InRange(index, m_CustomToggles->size())) return;
    CustomToggles& slot = (*m_CustomToggles)[static_cast<size_t>(index)];
    slot.m_DisplayName.clear();
    slot.m_Callback = nullptr;
}

// Sliders have no callback, so the empty name marks a free slot. One stored with empty text is
// neither drawn nor protected from the next automatic add.
int32_t Wispcat::_CustomVariable(int32_t index, std::string_view text, float value, float min, float max) {
    return StoreInSlot(m_CustomVariables, kVariableSlots, index, {std::string(text), value, min, max},
                       [](const CustomVariables& slot) { return slot.m_DisplayName.empty(); });
}

int32_t Wispcat::_CustomText(int32_t index, std::string_view text) {
    if (!m_CustomText) m_CustomText.emplace(kTextLines);
    if (!InRange(index, m_CustomText->size())) return 0;
    (*m_CustomText)[static_cast<size_t>(index)] = std::string(text);
    return index;
}

void Wispcat::_StartTimer(int32_t timerIndex) {
    if (!m_CodeTimer) m_CodeTimer.emplace(kTimers);
    if (!InRange(timerIndex, m_CodeTimer->size())) return;
    CodeTimer& timer = (*m_CodeTimer)[static_cast<size_t>(timerIndex)];
    // Starting a running timer again moves its start time forward; the last result stays in
    // m_DisplayString until _EndTimer replaces it.
    timer.m_Time = engine::Time::RealtimeSinceStartup();
    timer.m_TimerStarted = true;
}

void Wispcat::_EndTimer(int32_t timerIndex) {
    if (!m_CodeTimer || !InRange(timerIndex, m_CodeTimer->size())) return;
    CodeTimer& timer = (*m_CodeTimer)[static_cast<size_t>(timerIndex)];
    // A second end without a new start leaves the earlier result in place.
    if (!timer.m_TimerStarted) return;
    // Started at 2.0 and ended at 2.25, the timer shows "250.000000".
    const float elapsed = (engine::Time::RealtimeSinceStartup() - timer.m_Time) * kMillisecondsPerSecond;
    timer.m_DisplayString = fmt::format("{:.6f}", elapsed);
    timer.m_TimerStarted = false;
}

// Works only while the state is still Passive, so the first On or Off is final and later calls are
// ignored. After Off, a new registration creates its list afresh.
void Wispcat::_State(eBehaviors state) {
    if (m_State != eBehaviors::Passive) return;
    m_State = state;
    if (state == eBehaviors::Off) {
        // The sliders stay: they are copies that nothing reads back.
        m_ConsoleLog.reset();
        m_CodeTimer.reset();
        m_CustomText.reset();
        m_CustomFunctions.reset();
        m_CustomToggles.reset();
    } else if (state == eBehaviors::On) {
        WatchForGesture();
    }
}

void Wispcat::_ApplicationData(int32_t page, std::string_view line) {
    // A console that is Off at registration has no pages: its lines are dropped.
    if (!m_ApplicationList || !InRange(page, kApplicationPages)) return;
    std::optional<std::vector<std::string>>& lines = (*m_ApplicationList)[static_cast<size_t>(page)];
    // A page's list appears with its first line; until then Draw_Application shows "NO DATA!" for
    // that page.
    if (!lines) lines.emplace();
    lines->emplace_back(line);
}

void Wispcat::_Show() {
    Init_Menu();
}

int32_t Wispcat::AddFunction(int32_t index, std::string_view name, CustomFunctionCallback callback) {
    Wispcat* console = Registered();
    // kFreeSlot is the answer both when no console is registered and when an automatic add finds
    // no free slot.
    return console ? console->_AddFunction(index, name, std::move(callback)) : kFreeSlot;
}

void Wispcat::RemoveFunction(int32_t index) {
    if (Wispcat* console = Registered()) console->_RemoveFunction(index);
}

int32_t Wispcat::AddToggle(int32_t index, std::string_view name, bool state, CustomToggleCallback callback) {
    Wispcat* console = Registered();
    return console ? console->_AddToggle(index, name, state, std::move(callback)) : kFreeSlot;
}

void Wispcat::RemoveToggle(int32_t index) {
    if (Wispcat* console = Registered()) console->_RemoveToggle(index);
}

int32_t Wispcat::CustomVariable(int32_t index, std::string_view text, float value, float min, float max) {
    Wispcat* console = Registered();
    return console ? console->_CustomVariable(index, text, value, min, max) : kFreeSlot;
}

int32_t Wispcat::CustomText(int32_t index, std::string_view text) {
    Wispcat* console = Registered();
    return console ? console->_CustomText(index, text) : 0;
}

void Wispcat::StartTimer(int32_t timerIndex) {
    if (Wispcat* console = Registered()) console->_StartTimer(timerIndex);
}

void Wispcat::EndTimer(int32_t timerIndex) {
    if (Wispcat* console = Registered()) console->_EndTimer(timerIndex);
}

void Wispcat::State(eBehaviors state) {
    if (Wispcat* console = Registered()) console->_State(state);
}

void Wispcat::ApplicationData(int32_t page, std::string_view line) {
    if (Wispcat* console = Registered()) console->_ApplicationData(page, line);
}

void Wispcat::Show() {
    if (Wispcat* console = Registered()) console->_Show();
}

}  // namespace game

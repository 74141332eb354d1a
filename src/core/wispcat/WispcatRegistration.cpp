#include <algorithm>

#include "core/wispcat/Wispcat.h"
#include "engine/time/Time.h"

namespace game {

namespace {
constexpr float kMillisecondsPerSecond = 1000;

/// The highest slot that `isFree` accepts, or -1.
template <class Slot, class Test>
int32_t HighestFree(const std::vector<Slot>& slots, Test isFree) {
    for (auto i = static_cast<int32_t>(slots.size()) - 1; i >= 0; --i) {
        if (isFree(slots[static_cast<size_t>(i)])) return i;
    }
    return Wispcat::kFreeSlot;
}

bool InRange(int32_t index, size_t size) {
    return index >= 0 && std::cmp_less(index, size);
}
}  // namespace

void Wispcat::SetUpdateScreen(std::vector<std::function<void()>> steps) {
    m_UpdateScreen = std::move(steps);
    ++m_UpdateVersion;
}

int32_t Wispcat::AddFunctionHere(int32_t index, std::string_view name, CustomFunctionCallback callback) {
    if (!m_CustomFunctions) m_CustomFunctions.emplace(kFunctionSlots);
    std::vector<CustomFunction>& slots = *m_CustomFunctions;
    if (index == kFreeSlot) {
        index = HighestFree(slots, [](const CustomFunction& slot) { return !slot.m_Callback; });
        if (index == kFreeSlot) return kFreeSlot;
    }
    if (!InRange(index, slots.size())) return index;
    slots[static_cast<size_t>(index)] = {std::string(name), std::move(callback)};
    return index;
}

int32_t Wispcat::AddToggleHere(int32_t index, std::string_view name, bool state, CustomToggleCallback callback) {
    if (!m_CustomToggles) m_CustomToggles.emplace(kToggleSlots);
    std::vector<CustomToggles>& slots = *m_CustomToggles;
    if (index == kFreeSlot) {
        index = HighestFree(slots, [](const CustomToggles& slot) { return !slot.m_Callback; });
        if (index == kFreeSlot) return kFreeSlot;
    }
    if (!InRange(index, slots.size())) return index;
    slots[static_cast<size_t>(index)] = {std::string(name), state, std::move(callback)};
    return index;
}

int32_t Wispcat::CustomVariableHere(int32_t index, std::string_view text, float value, float min, float max) {
    if (!m_CustomVariables) m_CustomVariables.emplace(kVariableSlots);
    std::vector<CustomVariables>& slots = *m_CustomVariables;
    if (index == kFreeSlot) {
        index = HighestFree(slots, [](const CustomVariables& slot) { return slot.m_DisplayName.empty(); });
        if (index == kFreeSlot) return kFreeSlot;
    }
    if (!InRange(index, slots.size())) return index;
    slots[static_cast<size_t>(index)] = {std::string(text), value, min, max};
    return index;
}

int32_t Wispcat::AddFunction(int32_t lIndex, std::string_view lName, CustomFunctionCallback lCallback) {
    Wispcat* console = Registered();
    return console ? console->AddFunctionHere(lIndex, lName, std::move(lCallback)) : kFreeSlot;
}

void Wispcat::RemoveFunction(int32_t lIndex) {
    Wispcat* console = Registered();
    if (!console || !console->m_CustomFunctions || !InRange(lIndex, console->m_CustomFunctions->size())) return;
    (*console->m_CustomFunctions)[static_cast<size_t>(lIndex)] = {};
}

int32_t Wispcat::AddToggle(int32_t lIndex, std::string_view lName, bool lState, CustomToggleCallback lCallback) {
    Wispcat* console = Registered();
    return console ? console->AddToggleHere(lIndex, lName, lState, std::move(lCallback)) : kFreeSlot;
}

void Wispcat::RemoveToggle(int32_t lIndex) {
    Wispcat* console = Registered();
    if (!console || !console->m_CustomToggles || !InRange(lIndex, console->m_CustomToggles->size())) return;
    CustomToggles& slot = (*console->m_CustomToggles)[static_cast<size_t>(lIndex)];
    slot.m_DisplayName.clear();
    slot.m_Callback = nullptr;
}

int32_t Wispcat::CustomVariable(int32_t lIndex, std::string_view lText, float lValue, float lMin, float lMax) {
    Wispcat* console = Registered();
    return console ? console->CustomVariableHere(lIndex, lText, lValue, lMin, lMax) : kFreeSlot;
}

int32_t Wispcat::CustomText(int32_t lIndex, std::string_view lText) {
    Wispcat* console = Registered();
    if (!console) return 0;
    if (!console->m_CustomText) console->m_CustomText.emplace(kTextLines);
    if (!InRange(lIndex, console->m_CustomText->size())) return 0;
    (*console->m_CustomText)[static_cast<size_t>(lIndex)] = std::string(lText);
    return lIndex;
}

void Wispcat::StartTimer(int32_t lTimerIndex) {
    Wispcat* console = Registered();
    if (!console) return;
    if (!console->m_CodeTimer) console->m_CodeTimer.emplace(kTimers);
    if (!InRange(lTimerIndex, console->m_CodeTimer->size())) return;
    CodeTimer& timer = (*console->m_CodeTimer)[static_cast<size_t>(lTimerIndex)];
    timer.m_Time = engine::Time::RealtimeSinceStartup();
    timer.m_TimerStarted = true;
}

void Wispcat::EndTimer(int32_t lTimerIndex) {
    Wispcat* console = Registered();
    if (!console || !console->m_CodeTimer || !InRange(lTimerIndex, console->m_CodeTimer->size())) return;
    CodeTimer& timer = (*console->m_CodeTimer)[static_cast<size_t>(lTimerIndex)];
    if (!timer.m_TimerStarted) return;
    const float elapsed = (engine::Time::RealtimeSinceStartup() - timer.m_Time) * kMillisecondsPerSecond;
    timer.m_DisplayString = fmt::format("{:.6f}", elapsed);
    timer.m_TimerStarted = false;
}

void Wispcat::State(eBehaviors lState) {
    if (Wispcat* console = Registered()) console->SetState(lState);
}

void Wispcat::SetState(eBehaviors state) {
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

void Wispcat::ApplicationData(int32_t lPage, std::string_view lDate) {
    Wispcat* console = Registered();
    // A console that is Off at registration has no pages: its lines are dropped.
    if (!console || !console->m_ApplicationList || !InRange(lPage, kApplicationPages)) return;
    std::optional<std::vector<std::string>>& page = (*console->m_ApplicationList)[static_cast<size_t>(lPage)];
    if (!page) page.emplace();
    page->emplace_back(lDate);
}

void Wispcat::Show() {
    if (Wispcat* console = Registered()) console->OpenMainMenu();
}

// ---- opening ----------------------------------------------------------------------------------------------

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
    SetUpdateScreen({[this] { CheckGesture(); }});
    m_DrawScreen = nullptr;
}

void Wispcat::CheckGesture() {
    // TODO(input): open the main menu when the touches make IsOpeningGesture(touches, screen, m_TouchThreshold),
    // or when 0 is pressed while the right Alt key is held.
}

void Wispcat::OpenMainMenu() {
    SetUpdateScreen({});
    m_DrawScreen = [this] { DrawMainMenu(); };
}

void Wispcat::DrawMainMenu() {
    // TODO(debuggui): the main menu window, titled with m_WispcatVersion.
}

}  // namespace game

#include "engine/debuggui/InputDebugGuiSource.h"

#include <utility>

#include "engine/input/Input.h"

namespace engine {

namespace {
constexpr std::pair<DebugGuiKey, KeyCode> kKeys[] = {
    {DebugGuiKey::Tab, KeyCode::Tab},
    {DebugGuiKey::Left, KeyCode::Left},
    {DebugGuiKey::Right, KeyCode::Right},
    {DebugGuiKey::Up, KeyCode::Up},
    {DebugGuiKey::Down, KeyCode::Down},
    {DebugGuiKey::Home, KeyCode::Home},
    {DebugGuiKey::End, KeyCode::End},
    {DebugGuiKey::Delete, KeyCode::Delete},
    {DebugGuiKey::Backspace, KeyCode::Backspace},
    {DebugGuiKey::Enter, KeyCode::Return},
    {DebugGuiKey::Escape, KeyCode::Escape},
    {DebugGuiKey::A, KeyCode::A},
    {DebugGuiKey::C, KeyCode::C},
    {DebugGuiKey::V, KeyCode::V},
    {DebugGuiKey::X, KeyCode::X},
    {DebugGuiKey::Z, KeyCode::Z},
};
}  // namespace

void InputDebugGuiSource::Read(DebugGuiInput& input) {
    // A finger works the windows as the left button does (the mouse's own press is a touch too). A finger that
    // has just lifted still points, so the release lands where it was.
    const bool touched = Input::TouchCount() > 0;
    const Touch* finger = touched ? &Input::GetTouch(0) : nullptr;
    const bool lifted = finger && (finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Cancelled);
    input.pointer = finger ? finger->position : Input::MousePosition();
    input.buttons[0] = (finger && !lifted) || Input::GetMouseButton(Input::kLeftButton);
    input.buttons[1] = Input::GetMouseButton(Input::kRightButton);
    input.buttons[2] = Input::GetMouseButton(Input::kMiddleButton);
    input.wheel = Input::MouseScrollDelta().y;
    input.text = Input::InputString();
    for (const auto& [key, code] : kKeys) input.keys[static_cast<size_t>(key)] = Input::GetKey(code);
    input.control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    input.shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

}  // namespace engine

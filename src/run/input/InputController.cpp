/*
 * Detects input changes by comparing this frame's flags with the last frame's.
 */
#include "run/input/InputController.h"

namespace game {

// Must run before the frame's SetState calls: it clears the current flags, so a state still held
// has to be set again or it reads as deactivated.
void InputController::Update() {
    statesLast = states;
    states.fill(false);
}

// An out-of-range state reads as false, and setting it does nothing.
bool InputController::IsValid(State state) {
    const int index = static_cast<int>(state);
    return index >= 0 && index < kStateCount;
}

bool InputController::IsActive(State state) const {
    return IsValid(state) && states[static_cast<size_t>(state)];
}

bool InputController::WasActivated(State state) const {
    return IsValid(state) && states[static_cast<size_t>(state)] && !statesLast[static_cast<size_t>(state)];
}

bool InputController::WasDeactivated(State state) const {
    return IsValid(state) && !states[static_cast<size_t>(state)] && statesLast[static_cast<size_t>(state)];
}

void InputController::SetState(State state, bool active) {
    if (IsValid(state)) states[static_cast<size_t>(state)] = active;
}

void InputController::Reset() {
    states.fill(false);
    statesLast.fill(false);
}

}  // namespace game

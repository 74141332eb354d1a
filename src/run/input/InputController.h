#pragma once
#include <array>

#include <glm/vec3.hpp>

namespace game {

/// The run's one-frame steering signals: each is true in the frame in which the swipe interpreter saw it, and
/// "activated" only when it was not true the frame before.
class InputController {
public:
    enum class State { Left, Right, Up, Down, Tap, DoubleTap, _Count };
    static constexpr int kStateCount = static_cast<int>(State::_Count);

    /// Moves this frame's signals to last frame's and drops them all; the swipe interpreter calls it.
    void Update();
    bool IsActive(State state) const;
    /// True in this frame and false in the last.
    bool WasActivated(State state) const;
    /// False in this frame and true in the last.
    bool WasDeactivated(State state) const;
    /// States past `DoubleTap` are ignored.
    void SetState(State state, bool active);
    /// Every signal and its last value false.
    void Reset();

    /// Screen point where the last tap or double tap started.
    glm::vec3 m_TapPosition{0};
    /// Sideways tilt: the device's acceleration on x.
    float m_Tilt = 0;
    std::array<bool, kStateCount> states{};
    std::array<bool, kStateCount> statesLast{};

private:
    static bool IsValid(State state);
};

}  // namespace game

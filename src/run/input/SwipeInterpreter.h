#pragma once
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/singleton/SingletonComponent.h"
#include "run/input/InputController.h"

namespace engine {
struct Touch;
}

namespace game {

/// Turns the first touch on the screen into the run's swipe, tap and double-tap signals, once a frame while the
/// run is live. On a desktop the left mouse button is that touch, the arrows and WASD swipe and Space double-taps.
class SwipeInterpreter final : public SingletonComponent<SwipeInterpreter> {
    DESCRIBED(SwipeInterpreter);

public:
    enum class SwipeState { Begin, Moving, End, Cancel };
    /// Classifies a point of the followed touch; true when it made a swipe.
    using ProcessPointCallback = std::function<bool(glm::vec3 position)>;

    /// Share of the screen height that a touch must travel to swipe.
    static constexpr float kSwipeMinDistPerHeight = 0.04f;
    /// An axis past this counts as a key swipe.
    static constexpr float kAxisThreshold = 0.5f;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    InputController& GetInputController() { return *m_InputController; }
    /// Installs `ProcessPoint`, whatever the value.
    void NormalSwipeControl(bool value);
    /// Clears the signals and forgets the followed touch and the last tap.
    void Reset();

    void ProcessSwipe(SwipeState state, glm::vec3 position);
    /// Left or right within `m_Aspect` of the horizontal, else up or down, once the touch has gone far enough.
    bool ProcessPoint(glm::vec3 position);
    /// Each axis on its own past a quarter: a diagonal sets two signals.
    bool ProcessPointSquare(glm::vec3 position);
    void StartPoint(glm::vec3 position);

    void ProcessSwipeFromTouch(const engine::Touch& touch);
    /// The mouse as a touch, for a desktop without touches; the keys when the button is up.
    void ProcessSwipeFromMouse();
    /// The arrows and WASD through the "Horizontal" and "Vertical" axes, and Space as the double tap. A held key
    /// swipes once.
    void ProcessSwipeFromJoystick();

    // Authored.
    float m_TapTolerance = 1;  ///< seconds: a second tap this soon after a tap is a double tap
    float m_SwipeDelta_4_3 = 0.6f;
    float m_SwipeDelta_16_9 = 0.6f;
    float m_SwipeMinDist = 40;  ///< pixels; 0.04 x the screen height once started

    // Run state.
    bool m_IsDown = false;
    glm::vec3 m_NspDownAt{0};
    bool m_Detected = false;
    float m_TapTime = 0;  ///< time since start-up of the last single tap; 0 after a double tap
    float m_Aspect = 0.6f;

private:
    void Follow(glm::vec3 position);

    std::unique_ptr<InputController> m_InputController;
    ProcessPointCallback m_ProcessPointCallback;
    glm::vec2 m_LastAxes{0};
};

}  // namespace game

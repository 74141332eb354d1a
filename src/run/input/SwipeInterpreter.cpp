/*
 * Follows one press from its start point and turns its travel or its release into signals on the
 * InputController that it owns. OnFrame first ages the old signals, then reads touch 0 or, with no
 * touch on the screen, the keyboard axes. Touch moves and releases go through ProcessSwipe, which
 * hands points to the installed callback until one makes a swipe; a release without a swipe
 * becomes a tap. m_IsDown marks a press being followed and m_Detected one whose swipe is spent.
 * OnCreated must run first, since it makes the controller and installs the callback.
 */
#include "run/input/SwipeInterpreter.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "ui/components/AspectControl.h"

namespace game {

DESCRIBE(SwipeInterpreter, engine::Component) {
    FIELD(m_TapTolerance);
    FIELD(m_SwipeDelta_4_3);
    FIELD(m_SwipeDelta_16_9);
    FIELD(m_SwipeMinDist);
    METHOD(Reset);
}

namespace {
/// Past this share of a unit direction an axis counts for the square classifier.
constexpr float kSquareAxisShare = 0.25f;

float SceneTime() {
    return engine::Time::Now();
}
}  // namespace

void SwipeInterpreter::OnCreated() {
    SingletonComponent::OnCreated();
    m_InputController = std::make_unique<InputController>();
    NormalSwipeControl(true);
}

void SwipeInterpreter::OnStarted() {
    // Replaces the authored distance: a screen 1080 pixels high gives 1080 x 0.04 = 43.2 pixels.
    m_SwipeMinDist = static_cast<float>(engine::UISystem::Get().GetScreenPixels().y) * kSwipeMinDistPerHeight;
    const AspectControl* aspect = AspectControl::Instance().Get();
    const float delta = aspect ? aspect->AspectDelta() : 1.0f;
    // A delta of 0 takes the 4:3 share and 1 the 16:9 share, which is also the choice without an
    // AspectControl. Shares of 0.5 and 0.7 with a delta of 0.25 give 0.55.
    m_Aspect = m_SwipeDelta_4_3 + (m_SwipeDelta_16_9 - m_SwipeDelta_4_3) * std::clamp(delta, 0.0f, 1.0f);
}

void SwipeInterpreter::OnFrame() {
    const GameController* controller = GameController::Instance().Get();
    if (!controller || controller->state() != GameController::State::Endless) return;
    // Leaving before Update means that a pause freezes the signals at their last values instead of
    // clearing them.
    if (engine::Time::Scale() <= 0) return;
    // Must come before the readers below, because it drops the current signals and would take a
    // swipe set earlier in the frame with them.
    m_InputController->Update();
    if (engine::Input::TouchCount() > 0) {
        ProcessSwipeFromTouch(engine::Input::GetTouch(0));
    } else {
        ProcessSwipeFromJoystick();
    }
    m_InputController->m_Tilt = engine::Input::Acceleration().x;
}

void SwipeInterpreter::NormalSwipeControl(bool) {
    m_ProcessPointCallback = [this](glm::vec3 position) { return ProcessPoint(position); };
}

// m_LastAxes is kept, so a key held across a reset does not count as a fresh press.
void SwipeInterpreter::Reset() {
    m_InputController->Reset();
    m_Detected = false;
    m_IsDown = false;
    m_NspDownAt = glm::vec3(0);
    m_TapTime = 0;
}

void SwipeInterpreter::Follow(glm::vec3 position) {
    m_NspDownAt = glm::vec3(position.x, position.y, 0);
    m_IsDown = true;
    m_Detected = false;
}

// Unlike Follow, this leaves m_Detected alone: a press whose swipe is spent stays spent from the
// new start point.
void SwipeInterpreter::StartPoint(glm::vec3 position) {
    m_NspDownAt = position;
    m_IsDown = true;
}

void SwipeInterpreter::ProcessSwipe(SwipeState state, glm::vec3 position) {
    switch (state) {
        case SwipeState::Begin:
            if (!m_IsDown) Follow(position);
            break;
        case SwipeState::Moving:
            if (m_Detected) break;
            // A move can come without a known start, for instance after Reset in mid-touch. Its
            // point then becomes the start, so the travel is 0 and this move makes no swipe.
            if (!m_IsDown) Follow(position);
            m_Detected = m_ProcessPointCallback(position);
            break;
        case SwipeState::End:
            if (m_IsDown && !m_Detected) {
                // The release point is tested too, since a quick flick may pass the distance only
                // after its last move. A press that is still too short goes on to be a tap.
                m_Detected = m_ProcessPointCallback(position);
                if (!m_Detected) {
                    const float now = SceneTime();
                    if (now - m_TapTime < m_TapTolerance) {
                        m_InputController->SetState(InputController::State::DoubleTap, true);
                        // Clearing the time keeps a third quick tap from pairing with the second:
                        // with a tolerance of 1 second, taps at 10.0, 10.4 and 10.8 give Tap,
                        // DoubleTap and Tap.
                        m_TapTime = 0;
                    } else {
                        m_InputController->SetState(InputController::State::Tap, true);
                        m_TapTime = now;
                    }
                    m_InputController->m_TapPosition = m_NspDownAt;
                }
            }
            m_IsDown = false;
            break;
        case SwipeState::Cancel:
            m_IsDown = false;
            break;
    }
}

bool SwipeInterpreter::ProcessPoint(glm::vec3 position) {
    const glm::vec2 travel = glm::vec2(position) - glm::vec2(m_NspDownAt);
    const float distance = glm::length(travel);
    // The negated test also turns away a distance that is not a number, and with a threshold of 0
    // or more it keeps the division below from dividing by 0.
    if (!(distance > m_SwipeMinDist)) return false;
    const glm::vec2 d = travel / distance;
    // With a share of 0.6 the border lies about 37 degrees from the horizontal. A travel of (90,
    // 30) has a d of about (0.95, 0.32) and goes Right; (50, 80) has about (0.53, 0.85) and goes
    // Up.
    const bool sideways = d.y >= -m_Aspect && d.y <= m_Aspect;
    using S = InputController::State;
    if (d.x < 0 && sideways) {
        m_InputController->SetState(S::Left, true);
    } else if (d.x > 0 && sideways) {
        m_InputController->SetState(S::Right, true);
    } else if (d.y > 0) {
        m_InputController->SetState(S::Up, true);
    } else if (d.y < 0) {
        m_InputController->SetState(S::Down, true);
    } else {
        return false;
    }
    return true;
}

bool SwipeInterpreter::ProcessPointSquare(glm::vec3 position) {
    const glm::vec2 travel = glm::vec2(position) - glm::vec2(m_NspDownAt);
    const float distance = glm::length(travel);
    // Asks for twice the travel that ProcessPoint needs. Past it a signal is sure to be set, as a
    // unit direction has an axis of at least 0.7: (60, 80) becomes (0.6, 0.8) and sets Up and
    // Right.
    if (!(distance > 2 * m_SwipeMinDist)) return false;
    const glm::vec2 d = travel / distance;
    using S = InputController::State;
    if (d.y > kSquareAxisShare) m_InputController->SetState(S::Up, true);
    if (d.y < -kSquareAxisShare) m_InputController->SetState(S::Down, true);
    if (d.x < -kSquareAxisShare) m_InputController->SetState(S::Left, true);
    if (d.x > kSquareAxisShare) m_InputController->SetState(S::Right, true);
    return true;
}

void SwipeInterpreter::ProcessSwipeFromTouch(const engine::Touch& touch) {
    const glm::vec3 position(touch.position, 0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            if (!m_IsDown) Follow(position);
            break;
        case engine::TouchPhase::Moved:
            ProcessSwipe(SwipeState::Moving, position);
            break;
        case engine::TouchPhase::Ended:
            ProcessSwipe(SwipeState::End, position);
            break;
        case engine::TouchPhase::Cancelled:
            // A cancelled touch ends without a tap and leaves the time of the last tap as it was.
            m_IsDown = false;
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

void SwipeInterpreter::ProcessSwipeFromMouse() {
    const glm::vec3 mouse(engine::Input::MousePosition(), 0);
    if (engine::Input::GetMouseButton(engine::Input::kLeftButton)) {
        if (m_IsDown) {
            ProcessSwipe(SwipeState::Moving, mouse);
        } else {
            Follow(mouse);  // a fresh press may swipe again, as a fresh touch does
        }
    } else if (m_IsDown) {
        ProcessSwipe(SwipeState::End, mouse);
    } else {
        ProcessSwipeFromJoystick();
    }
}

void SwipeInterpreter::ProcessSwipeFromJoystick() {
    using S = InputController::State;
    const glm::vec2 axes(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    // A key swipes in the frame its axis crosses the threshold, so holding it does not repeat.
    const auto crossed = [&](float now, float last, float sign) {
        // The sign folds both directions into one test: going from 0.3 to 0.7 crosses, going on
        // from 0.7 to 0.9 does not.
        return now * sign > kAxisThreshold && !(last * sign > kAxisThreshold);
    };
    const auto swipe = [&](S state) {
        m_InputController->SetState(state, true);
        m_Detected = true;
    };
    if (crossed(axes.x, m_LastAxes.x, 1)) swipe(S::Right);
    if (crossed(axes.x, m_LastAxes.x, -1)) swipe(S::Left);
    if (crossed(axes.y, m_LastAxes.y, 1)) swipe(S::Up);
    if (crossed(axes.y, m_LastAxes.y, -1)) swipe(S::Down);
    m_LastAxes = axes;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) m_InputController->SetState(S::DoubleTap, true);
    const float tilt = engine::Input::GetAxis("Mouse ScrollWheel") + engine::Input::Acceleration().x;
    m_InputController->m_Tilt = std::clamp(tilt, -1.0f, 1.0f);
}

}  // namespace game

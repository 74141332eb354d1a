/*
 * Turns each gesture into injected input events with world steps between them, so that a press and
 * its release fall in different frames. Every gesture goes through Step, which moves the stepped
 * clock, runs the world, stops on damaged content, lets the game look at the frame and only then
 * adds to the stats. The stats gather until TakeStats empties them.
 */
#include "playtest/PlayerActions.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/SteppedRealClock.h"
#include "playtest/PlaytestGame.h"

namespace playtest {

namespace {
constexpr float kSwipeLength = 0.25f;  // of the screen's height: well past what any swipe reader asks
constexpr int kSwipeMoves = 4;         // one a frame, as a quick finger gives
constexpr int kDoubleTapGap = 2;       // frames between the taps
}  // namespace

PlayerActions::PlayerActions(engine::World& world, engine::SteppedRealClock& clock, glm::vec2 screenSize,
                             PlaytestGame* game)
    : m_World(world),
      m_Clock(clock),
      m_Input(engine::Input::Attach(world)),
      m_ScreenSize(screenSize),
      m_Game(game),
      m_Render(world.GetSystem<engine::RenderSystem>()) {
    // Without a render system the frames still run; the draw calls and triangles in the stats then
    // stay 0.
    if (m_Render) m_Render->SetScreenSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
}

void PlayerActions::Step(bool timed) {
    m_Clock.Advance(kStep);
    const int64_t allocationsBefore = engine::AllocationCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    m_World.Step(kStep);
    // Taken before the damage check and AfterFrame, so the time of neither is counted.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (const std::string& damage = m_World.GetResources().Damage(); !damage.empty()) throw GameStopped(damage);
    const int64_t allocations = engine::AllocationCounter::Count() - allocationsBefore;
    // Runs for untimed frames too, and before IsLive is asked, so the game judges the frame that
    // has just run.
    if (m_Game) m_Game->AfterFrame();
    // Without the game there is no telling menus from runs: every frame counts.
    if (!timed || (m_Game && !m_Game->IsLive())) return;
    m_Stats.stepMilliseconds.Add(took.count());
    m_Stats.allocations += allocations;
    if (m_Render) {
        const engine::FrameStats& drawn = m_Render->GetLastFrameStats();
        m_Stats.drawCallsMax = std::max(m_Stats.drawCallsMax, drawn.drawCalls);
        m_Stats.trianglesMax = std::max(m_Stats.trianglesMax, drawn.triangles);
    }
}

void PlayerActions::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

int PlayerActions::FramesFor(float seconds) {
    // For example, 0.5 s gives 30 frames, while 0.005 s is 0.3 of a frame and gives none.
    return static_cast<int>(std::lround(seconds * kStepsPerSecond));
}

void PlayerActions::Tap(glm::vec2 pixel) {
    const int64_t finger = NextFinger();
    m_Input.InjectTouch(finger, engine::TouchPhase::Began, pixel);
    Step();
    m_Input.InjectTouch(finger, engine::TouchPhase::Ended, pixel);
    Step();
}

void PlayerActions::Swipe(SwipeDirection direction) {
    glm::vec2 way{0};
    switch (direction) {
        case SwipeDirection::Left:
            way = {-1, 0};
            break;
        case SwipeDirection::Right:
            way = {1, 0};
            break;
        case SwipeDirection::Up:
            way = {0, 1};
            break;
        case SwipeDirection::Down:
            way = {0, -1};
            break;
    }
    const int64_t finger = NextFinger();
    const glm::vec2 from = Middle();
    // On a 1280x720 screen the stroke is 180 pixels, so a swipe up goes from (640, 360) to (640,
    // 540) in four moves of 45, and takes six frames with the touch and the lift.
    const glm::vec2 stroke = way * (m_ScreenSize.y * kSwipeLength);
    m_Input.InjectTouch(finger, engine::TouchPhase::Began, from);
    Step();
    for (int move = 1; move <= kSwipeMoves; ++move) {
        // The cast keeps the fraction: in whole numbers it would be 0 until the last move.
        m_Input.InjectTouch(finger, engine::TouchPhase::Moved,
                            from + stroke * (static_cast<float>(move) / kSwipeMoves));
        Step();
    }
    m_Input.InjectTouch(finger, engine::TouchPhase::Ended, from + stroke);
    Step();
}

void PlayerActions::DoubleTap() {
    Tap(Middle());
    // Each tap runs two frames itself, so the second touch begins four frames after the first.
    StepFrames(kDoubleTapGap);
    Tap(Middle());
}

void PlayerActions::Back() {
    m_Input.InjectKey(engine::KeyCode::Escape, true);
    Step();
    m_Input.InjectKey(engine::KeyCode::Escape, false);
    Step();
}

void PlayerActions::Type(std::string_view text) {
    m_Input.InjectText(text);
    Step();
}

void PlayerActions::Focus(bool focused) {
    m_Input.InjectFocus(focused);
    Step();
}

StepStats PlayerActions::TakeStats() {
    StepStats taken = std::move(m_Stats);
    // Moving from the plain counts leaves their values in place, so this reset is what starts the
    // next span from 0.
    m_Stats = {};
    return taken;
}

}  // namespace playtest

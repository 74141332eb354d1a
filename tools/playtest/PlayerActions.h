#pragma once
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <glm/glm.hpp>

#include "playtest/StepTimes.h"

namespace engine {
class Input;
class RenderSystem;
class SteppedRealClock;
class World;
}  // namespace engine

namespace playtest {

class PlaytestGame;

enum class SwipeDirection { Left, Right, Up, Down };

/// What the frames of live running cost since they were last taken.
struct StepStats {
    StepTimes stepMilliseconds;
    int64_t allocations = 0;
    int drawCallsMax = 0;  ///< of one frame's draw list, drawn or not
    int64_t trianglesMax = 0;
};

/// Thrown by a step after which the game cannot go on (a damaged content file); `what` tells the player why.
class GameStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays the game as a player can, by touches, keys and focus, and runs its frames: each frame is 1/60 s on the
/// stepped clock, run as fast as the machine can. It times the frames of live running, and only the world's step,
/// so a bot's own thinking between frames does not count.
class PlayerActions {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr float kStep = 1.0f / kStepsPerSecond;

    PlayerActions(engine::World& world, engine::SteppedRealClock& clock, glm::vec2 screenSize, PlaytestGame* game);

    /// Runs one frame; `timed` false leaves it out of the stats (a frame drawn only for a shot).
    void Step(bool timed = true);
    void StepFrames(int frames);
    /// Frames for `seconds` of unscaled time, rounded to whole frames.
    static int FramesFor(float seconds);

    /// Touches a pixel (from the bottom left) and lifts the finger in the next frame.
    void Tap(glm::vec2 pixel);
    /// A quick stroke from the middle of the screen.
    void Swipe(SwipeDirection direction);
    /// Two quick taps in the middle of the screen.
    void DoubleTap();
    /// Presses and releases the back key.
    void Back();
    void Type(std::string_view text);
    void Focus(bool focused);

    glm::vec2 ScreenSize() const { return m_ScreenSize; }
    glm::vec2 Middle() const { return m_ScreenSize * 0.5f; }
    engine::World& World() { return m_World; }
    /// The stats since the last call, which starts them afresh.
    StepStats TakeStats();

private:
    int64_t NextFinger() { return m_NextFinger++; }

    engine::World& m_World;
    engine::SteppedRealClock& m_Clock;
    engine::Input& m_Input;
    glm::vec2 m_ScreenSize;
    PlaytestGame* m_Game;
    engine::RenderSystem* m_Render;
    StepStats m_Stats;
    int64_t m_NextFinger = 1;
};

}  // namespace playtest

#pragma once
#include <cstdint>

namespace engine {

/// The frame time of the current world, for game code: `Time::Delta()`. Values are latched at the start of each
/// frame; a time scale set during a frame takes effect in the next.
class Time {
public:
    /// Scaled seconds of this frame (at most 1/30 s times the scale).
    static float Delta();
    static float UnscaledDelta();
    /// Scaled seconds since start-up, as of this frame.
    static float Now();
    static float UnscaledNow();
    /// Real seconds since start-up, read now: it moves within a frame.
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static int FrameCount();
    static float Scale();
    static void SetScale(float scale);
    /// The physics step, 0.02 s.
    static float FixedDelta();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine

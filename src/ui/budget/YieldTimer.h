#pragma once
#include <memory>

namespace game {

/// The real-time budget of one frame's slice of long set-up work. A task asks `ShouldYield` after each unit of
/// work; once the slice is spent it waits for the next frame and calls `ResumedFromYield` before going on. Shared
/// by pointer, so one budget governs a chain of nested tasks and can be changed while they run.
class YieldTimer {
public:
    /// Starts measuring at once.
    explicit YieldTimer(float pMaxProcessTime);

    /// A timer that never asks to yield.
    static std::shared_ptr<YieldTimer> NeverYield();
    /// A timer that asks to yield after every unit of work.
    static std::shared_ptr<YieldTimer> AlwaysYield();

    /// Seconds of real time spent in the current slice.
    float processTime() const;
    bool ShouldYield() const;
    /// Starts a new slice.
    void ResumedFromYield();
    /// A timer with the same budget that continues the current slice.
    std::shared_ptr<YieldTimer> Copy() const;

    /// Seconds of real time allowed per slice; may change at any time.
    float maxProcessTime;

private:
    float yieldResumedTime;  // real seconds since start-up when the slice began
};

}  // namespace game

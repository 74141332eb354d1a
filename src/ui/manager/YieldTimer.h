#pragma once
#include <memory>

namespace game {

/// A real-time budget for long set-up tasks: between units of work a task asks `ShouldYield`, and once the slice
/// has used up `maxProcessTime` it waits for the next frame and calls `ResumedFromYield`. Shared by reference, so
/// one budget governs a chain of nested tasks and may be changed while they run.
class YieldTimer {
public:
    /// Starts a slice now with a budget of `pMaxProcessTime` seconds.
    explicit YieldTimer(float pMaxProcessTime);

    /// A timer that never asks to yield.
    static std::shared_ptr<YieldTimer> NeverYield();
    /// A timer that asks to yield after every unit of work.
    static std::shared_ptr<YieldTimer> AlwaysYield();

    /// Real seconds spent in the current slice.
    float processTime() const;
    /// Whether the slice has used its budget: elapsed time not less than `maxProcessTime`.
    bool ShouldYield() const;
    /// Starts a new slice.
    void ResumedFromYield();
    /// A timer with the same budget that continues the current slice.
    std::shared_ptr<YieldTimer> Copy() const;

    /// The budget of one slice, in seconds.
    float maxProcessTime;

private:
    float yieldResumedTime;  // real seconds since start-up when the slice began
};

}  // namespace game

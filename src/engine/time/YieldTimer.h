#pragma once
#include <memory>

#include "engine/time/Task.h"

namespace engine {

/// The real-time budget of one frame's slice of long set-up work. A task awaits `WaitIfSpent` after each unit of
/// work: once the slice is spent it waits for the next frame, and a new slice starts when it goes on. Shared by
/// pointer, so one budget governs a chain of nested tasks and can be changed while they run.
class YieldTimer {
public:
    /// What `WaitIfSpent` gives a task to await.
    class SliceEnd {
    public:
        explicit SliceEnd(YieldTimer& timer) : m_Timer(timer) {}
        bool await_ready() {
            m_Spent = m_Timer.ShouldYield();
            return !m_Spent;
        }
        void await_suspend(Task::Handle task) const { task.promise().wait = NextFrame; }
        void await_resume() const {
            if (m_Spent) m_Timer.ResumedFromYield();
        }

    private:
        YieldTimer& m_Timer;
        bool m_Spent = false;
    };

    /// Starts measuring at once.
    explicit YieldTimer(float maxProcessTime);

    /// A timer that never asks to yield.
    static std::shared_ptr<YieldTimer> NeverYield();
    /// A timer that asks to yield after every unit of work.
    static std::shared_ptr<YieldTimer> AlwaysYield();

    /// Seconds of real time spent in the current slice.
    float processTime() const;
    bool ShouldYield() const;
    /// Starts a new slice.
    void ResumedFromYield();
    /// `co_await timer->WaitIfSpent();` after each unit of work.
    SliceEnd WaitIfSpent() { return SliceEnd(*this); }
    /// A timer with the same budget that continues the current slice.
    std::shared_ptr<YieldTimer> Copy() const;

    /// Seconds of real time allowed per slice; may change at any time.
    float maxProcessTime;

private:
    float yieldResumedTime;  // real seconds since start-up when the slice began
};

}  // namespace engine

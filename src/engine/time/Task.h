#pragma once
#include <coroutine>
#include <exception>
#include <utility>
#include <variant>

namespace engine {

/// Yielded by a task to resume in the next frame.
struct NextFrameWait {};
/// Yielded by a task to resume at the end of this frame, after drawing.
struct EndOfFrameWait {};
/// Yielded by a task to resume once this many seconds of scaled game time have passed.
struct SecondsWait {
    float seconds;
};
/// Yielded by a task to resume once this many seconds of real time have passed, whatever the time scale.
struct RealSecondsWait {
    float seconds;
};

inline constexpr NextFrameWait NextFrame{};
inline constexpr EndOfFrameWait EndOfFrame{};
inline SecondsWait WaitSeconds(float seconds) {
    return {seconds};
}
inline RealSecondsWait WaitRealSeconds(float seconds) {
    return {seconds};
}

/// What a task waits for after a step.
using Wait = std::variant<std::monostate, NextFrameWait, EndOfFrameWait, SecondsWait, RealSecondsWait>;

/// Work that spans frames, written as a coroutine that reads top to bottom:
///
///     Task Lantern::FadeOut() {
///         for (float left = m_FadeTime; left > 0; left -= Time::Delta()) { ...; co_yield NextFrame; }
///     }
///
/// A component starts it (the engine then steps it), or it is a plain value stepped by hand with MoveNext.
/// Yielding another Task runs that one to its end first, as part of this one. An exception in a step comes out
/// of MoveNext.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        Handle inner;  ///< a nested task that this one waits on; owned
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (inner) inner.destroy();
        }

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class W>
            requires std::is_constructible_v<Wait, W>
        std::suspend_always yield_value(W w) {
            wait = w;
            return {};
        }
        /// Yielding a task nests it: it runs at once, and the outer one goes on when it ends.
        std::suspend_always yield_value(Task&& nested) {
            wait = {};
            inner = std::exchange(nested.m_Handle, {});
            return {};
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    /// Runs to the next wait. Returns false once the task has ended, and on every later call.
    bool MoveNext();
    /// The wait of the last step, of the innermost nested task. No wait counts as the next frame.
    Wait Current() const;
    bool IsDone() const { return !m_Handle || m_Handle.done(); }

private:
    explicit Task(Handle handle) : m_Handle(handle) {}
    void Destroy() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    static bool Step(Handle handle);

    Handle m_Handle;
};

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// One stored callback that may be replaced, even by itself while it runs: the call keeps what it started with.
template <class... Args>
class Callback {
public:
    Callback() = default;
    template <class F>
        requires std::is_invocable_v<F&, Args...>
    Callback(F function) : m_Function(std::make_shared<std::function<void(Args...)>>(std::move(function))) {}

    explicit operator bool() const { return m_Function && *m_Function; }
    void Reset() { m_Function.reset(); }

    void operator()(Args... args) const {
        std::shared_ptr<std::function<void(Args...)>> running = m_Function;
        if (running && *running) (*running)(args...);
    }

private:
    std::shared_ptr<std::function<void(Args...)>> m_Function;
};

}  // namespace engine

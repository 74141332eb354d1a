#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Registration with the platform's push messaging.
class PushRegistration {
public:
    /// The answer to `Register`: a token, or why there is none.
    struct Result {
        std::string token;
        std::string error;
    };

    /// What the service reports on its own once it runs, each on the main thread. Any may be empty.
    struct Receivers {
        std::function<void(const std::string& id)> error;
        std::function<void(const std::map<std::string, std::string>& message)> message;
        std::function<void(const std::string& id)> unregistered;
        std::function<void(int32_t count)> messagesDeleted;
    };

    virtual ~PushRegistration() = default;
    virtual bool IsAvailable() const = 0;
    /// Asks for a token; `onDone` runs once, on the main thread.
    virtual void Register(std::function<void(const Result& result)> onDone) = 0;
    /// The token of the last successful registration; empty before.
    virtual std::string Token() const = 0;
    /// A short notice shown by the service itself; a platform without one shows nothing.
    virtual void ShowToast(std::string_view /*text*/) {}

    /// Replaces the receivers; a service that never reports leaves them unused.
    void SetReceivers(Receivers receivers) { m_Receivers = std::move(receivers); }
    const Receivers& GetReceivers() const { return m_Receivers; }

protected:
    Receivers m_Receivers;
};

}  // namespace engine

#pragma once
#include <functional>
#include <string>

namespace engine {

/// Registration with the platform's push messaging.
class PushRegistration {
public:
    /// The answer to `Register`: a token, or why there is none.
    struct Result {
        std::string token;
        std::string error;
    };

    virtual ~PushRegistration() = default;
    virtual bool IsAvailable() const = 0;
    /// Asks for a token; `onDone` runs once, on the main thread.
    virtual void Register(std::function<void(const Result& result)> onDone) = 0;
    /// The token of the last successful registration; empty before.
    virtual std::string Token() const = 0;
};

}  // namespace engine

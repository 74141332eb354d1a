/*
 * Answers a registration with an error and no token, running a non-empty callback inside the call
 * to Register, before it returns.
 */
#pragma once
#include "engine/platform/PushRegistration.h"

namespace engine {

/// A desktop has no push messaging.
class DesktopPushRegistration : public PushRegistration {
public:
    bool IsAvailable() const override { return false; }
    void Register(std::function<void(const Result& result)> onDone) override {
        if (onDone) onDone({.error = "push messaging is not available on this platform"});
    }
    std::string Token() const override { return {}; }
};

}  // namespace engine

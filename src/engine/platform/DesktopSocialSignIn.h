#pragma once
#include "engine/platform/SocialSignIn.h"

namespace engine {

/// A desktop offers no social sign-in: signed out, and signing in answers that it is unavailable.
class DesktopSocialSignIn : public SocialSignIn {
public:
    bool IsAvailable() const override { return false; }
    bool IsSignedIn() const override { return false; }
    std::string Token() const override { return {}; }
    std::string UserId() const override { return {}; }
    void SignIn(ServiceCallback onDone) override {
        if (onDone) onDone(ServiceResult::Unavailable);
    }
    void SignOut() override {}
};

}  // namespace engine

#pragma once
#include <string>

#include "engine/platform/ServiceResult.h"

namespace engine {

/// Sign-in with a social network, whose token and user id the game passes to its backend.
class SocialSignIn {
public:
    virtual ~SocialSignIn() = default;
    /// Whether this platform can sign in at all; a player is told so instead of being asked to sign in.
    virtual bool IsAvailable() const { return true; }
    /// True while a non-empty token is held.
    virtual bool IsSignedIn() const = 0;
    virtual std::string Token() const = 0;
    virtual std::string UserId() const = 0;
    virtual void SignIn(ServiceCallback onDone) = 0;
    virtual void SignOut() = 0;
};

}  // namespace engine

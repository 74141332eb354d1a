#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/WorldStatic.h"

namespace game {

/// The player's social sign-in: the connected user and token of this run, and the account stored on the device.
/// The game has no sign-in flow, so the player is signed out at every start and stays so.
class FacebookLoginManager final : public engine::Component {
    DESCRIBED(FacebookLoginManager);

public:
    /// Plain stored settings of the device's account.
    static constexpr std::string_view kUserIdKey = "FacebookUserId";
    static constexpr std::string_view kNameKey = "FacebookName";
    /// The stored user id that stands for no account.
    static constexpr std::string_view kNoAccount = "none";

    static engine::Ref<FacebookLoginManager> Singleton() { return *m_Singleton; }
    static void Singleton(engine::Ref<FacebookLoginManager> manager) { *m_Singleton = manager; }
    static bool IsInitialized() { return *m_IsInitialized; }
    static void IsInitialized(bool initialized) { *m_IsInitialized = initialized; }

    /// Signs out and, as the first of its kind, becomes the `Singleton`.
    void OnCreated() override;

    /// A sign-in token is held.
    bool IsLoggedIn() const { return !facebookConnectedAuthToken.empty(); }
    /// The device has stored an account.
    static bool HasFacebookAccount();
    /// The stored account's name; empty without one.
    static std::string facebookUsername();

    std::string facebookAppId;
    std::string facebookConnectedUserId;
    std::string facebookConnectedAuthToken;
    std::string tamnetFacebookLoginUrl;

private:
    static inline engine::WorldStatic<engine::Ref<FacebookLoginManager>> m_Singleton;
    static inline engine::WorldStatic<bool> m_IsInitialized{false};
};

}  // namespace game

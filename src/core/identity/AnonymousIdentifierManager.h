#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The random identifier that signs this device in to the backend without an account. It is provisional until
/// the backend has accepted it once, and the backend may hand out another in its place.
class AnonymousIdentifierManager {
public:
    static constexpr std::string_view kIdentifierKey = "AnonymousIdentifier";
    static constexpr std::string_view kProvisionalKey = "AnonymousIdentifierIsProvisional";
    /// Random bytes in an identifier: 40 Base64 characters with no padding.
    static constexpr size_t kIdentifierBytes = 30;

    /// The identifier, generated (provisional) on first use.
    static std::string AnonymousIdentifier();
    /// Adopts `value` as confirmed and saves.
    static void AnonymousIdentifier(std::string_view value);
    /// A new provisional identifier, stored and saved.
    static std::string GenerateNewAnonymousIdentifier();
    static bool AnonymousIdentifierIsProvisional();

    /// The backend found a clash and sent another identifier.
    static void OnNewIdentifierProvidedByServer(std::string_view Identifier);
    /// The backend accepted the provisional identifier.
    static void ConfirmProvisionalIdentifier();
    /// Takes over a social network's identifier and renews the session with it; `newIdentifierProcessComplete`
    /// runs once that is done, whatever its result.
    static void OnSocialNetworkLogin(std::string_view Identifier,
                                     const std::function<void()>& newIdentifierProcessComplete);
    /// Starts again with a new provisional identifier.
    static void OnSocialNetworkLogout();
};

}  // namespace game

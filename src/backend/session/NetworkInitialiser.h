#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/transport/BasicTamNetter.h"

namespace game {
class AuthenticatedTamNetter;
}

namespace game::Network {

/// Creates the game's one sender, links it to the connectivity monitor, and signs the player in anonymously
/// whenever the backend asks for a session.
class NetworkInitialiser {
public:
    using SignInCallback = std::function<void(const BasicTamNetter::Request& signIn)>;

    /// The endpoint of a build without a backend address: the local machine.
    static constexpr std::string_view kDefaultSeedAddress = "127.0.0.1:5000";
    static constexpr std::string_view kClientVersion = "1.2.0.286";

    /// The endpoints of the version query, "host:port" each. Logs which one it is.
    static std::vector<std::string> SeedAddresses();
    /// The "clientbuildtype" header and the folder of the pre-cached files.
    static std::string_view ClientBuildType() { return "Premium"; }
    /// Nothing reads it.
    static std::string_view ServerType() { return "Dev"; }

    /// Makes the sender, links it with load balancing, installs the re-sign-in and sets the primary link. Needs
    /// the connectivity monitor and the spool. Signs nobody in: the first refused request does.
    static void InitialiseNetwork();
    /// Signs in on `tamNetter` with the anonymous identifier; `onDone` hears the sign-in request when it has
    /// ended either way, also after a failed exchange. Success is a request without `tamnetError`.
    static void RefreshSession(AuthenticatedTamNetter& tamNetter, SignInCallback onDone);

    /// Points the game at a backend at "host:port" (no scheme, no path): the address becomes the seed and the
    /// sender's first endpoint, kept through every poll result. Call it before `InitialiseNetwork`; called after,
    /// it adds the endpoint to the running sender. False, and nothing changed, for a malformed address.
    static bool UseBackendAddress(std::string_view hostAndPort);
    /// Whether `text` is "host:port" as `UseBackendAddress` takes it: a host name or IPv4 address of at most 253
    /// characters and a port from 1 to 65535, and nothing else (no user, no path, no brackets).
    static bool IsBackendAddress(std::string_view text);

    /// The game's sender, the primary link's; none before `InitialiseNetwork`.
    static std::shared_ptr<AuthenticatedTamNetter> GameTamNetter();
};

}  // namespace game::Network

#pragma once
#include <memory>

#include "backend/wire/TamNetCore.h"

namespace engine {
class Resource;
}

namespace game::TamNetClient {

namespace PushNotifications::PushNotifier {

/// The push services a device can register with; the game always names GoogleCloud.
enum class PushNotificationPlatform { Apple, GoogleCloud, Amazon };

/// Registers the device's push id; no reply is read.
class RegisterDevice : public TamNetRequest {
    DESCRIBED(RegisterDevice);

public:
    RegisterDevice() = default;
    /// Stores the platform by its name ("GoogleCloud"), as the backend expects.
    RegisterDevice(std::string deviceId, PushNotificationPlatform platform);

    WireString DeviceId;
    WireString Platform;
};

}  // namespace PushNotifications::PushNotifier

namespace Localisation::Core {

/// Tells the backend the player's time zone and language; no reply is read.
class RegisterUserLocale : public TamNetRequest {
    DESCRIBED(RegisterUserLocale);

public:
    int64_t TimeZoneOffset = 0;  ///< local minus UTC, whole milliseconds, positive east of Greenwich
    WireString LanguageCode;     ///< two letters
};

/// Asks for server-side texts by name.
class GetLocalisedStrings : public TamNetRequest {
    DESCRIBED(GetLocalisedStrings);

public:
    WireArray<WireString> StringNames;
    WireString LanguageCode;
};

/// The texts asked for; `Values[i]` belongs to `StringNames[i]`.
class GetLocalisedStringsResponse : public TamNetResponse {
    DESCRIBED(GetLocalisedStringsResponse);

public:
    WireArray<WireString> StringNames;
    WireArray<WireString> Values;
};

}  // namespace Localisation::Core

namespace GeoIP::GeoLocation {

/// Asks for the device's region; no sender in the game.
class GetRegionInformation : public TamNetRequest {
    DESCRIBED(GetRegionInformation);

public:
    WireString LanguageCode;
};

/// The device's country and continent.
class GetRegionInformationResponse : public TamNetResponse {
    DESCRIBED(GetRegionInformationResponse);

public:
    WireString CountryIsoCode;
    WireString CountryLocalisedName;
    WireString ContinentIsoCode;
    WireString ContinentLocalisedName;
};

}  // namespace GeoIP::GeoLocation

namespace UserAccount::Common {

/// A player as the social features show one.
class BasicSocialUserInformation : public TamNetObject {
    DESCRIBED(BasicSocialUserInformation);

public:
    WireString Identifier;
    WireString DisplayName;
    WireString ImageUrl;
    WireString NetworkUserId;
    WireString Network;
    /// The downloaded picture; client-only, never on the wire.
    std::shared_ptr<engine::Resource> Image;
};

}  // namespace UserAccount::Common

namespace Facebook::Friends {

/// Asks for the player's social friends; no sender in the game.
class GetFacebookFriends : public TamNetRequest {
    DESCRIBED(GetFacebookFriends);

public:
    GetFacebookFriends() = default;
    explicit GetFacebookFriends(std::string userId) : UserId(std::move(userId)) {}

    WireString UserId;
};

/// The player's social friends.
class GetFacebookFriendsResponse : public TamNetResponse {
    DESCRIBED(GetFacebookFriendsResponse);

public:
    WireArray<WireRef<UserAccount::Common::BasicSocialUserInformation>> Friends;
};

}  // namespace Facebook::Friends

namespace Facebook::SignIn {

/// Links a social account; no sender in the game.
class ConnectFacebook : public TamNetRequest {
    DESCRIBED(ConnectFacebook);

public:
    ConnectFacebook() = default;
    explicit ConnectFacebook(std::string userId) : UserId(std::move(userId)) {}
    ConnectFacebook(std::string userId, std::string accessToken)
        : UserId(std::move(userId)), AccessToken(std::move(accessToken)) {}

    WireString UserId;
    WireString AccessToken;
};

/// The linked account.
class ConnectFacebookResponse : public TamNetResponse {
    DESCRIBED(ConnectFacebookResponse);

public:
    WireString NewAccessToken;
    WireString DisplayName;
    WireString ExistingIdentifier;
};

/// Unlinks a social account; no sender in the game.
class DisconnectFacebook : public TamNetRequest {
    DESCRIBED(DisconnectFacebook);

public:
    WireString UserId;
};

/// The request needs a social sign-in.
class FacebookRequiresLogin : public TamNetError {
    DESCRIBED(FacebookRequiresLogin);
};

}  // namespace Facebook::SignIn

namespace NonSocialNetwork::SignIn {

/// Claims a user name for the anonymous player.
class ConnectNonSocial : public TamNetRequest {
    DESCRIBED(ConnectNonSocial);

public:
    ConnectNonSocial() = default;
    ConnectNonSocial(std::string userId, std::string username)
        : UserId(std::move(userId)), Username(std::move(username)) {}

    WireString UserId;
    WireString Username;
};

/// The name was accepted.
class ConnectNonSocialResponse : public TamNetResponse {
    DESCRIBED(ConnectNonSocialResponse);
};

/// The name is taken.
class UserNameAlreadyExists : public TamNetError {
    DESCRIBED(UserNameAlreadyExists);
};

}  // namespace NonSocialNetwork::SignIn

}  // namespace game::TamNetClient

/*
 * Describes the fields of the account, locale, region and social messages to the reflection layer,
 * one description per class declared in the header. Requests, responses and errors differ here
 * only in the base they name. A member that has no FIELD entry is not part of its message's
 * description, so a new wire member needs a line here as well as in the header.
 */
#include "backend/account/AccountMessages.h"

#include "engine/reflect/Enum.h"

namespace game::TamNetClient {

namespace PushNotifications::PushNotifier {

// RegisterDevice sends these names as text, so renaming an enumerator also changes what the
// backend receives.
DESCRIBE_ENUM(PushNotificationPlatform, Apple, GoogleCloud, Amazon);

// The platform is turned into text once, here; the message itself keeps no enum value.
RegisterDevice::RegisterDevice(std::string deviceId, PushNotificationPlatform platform)
    : DeviceId(std::move(deviceId)), Platform(std::string(engine::EnumToString(platform))) {}

DESCRIBE(TamNetClient::PushNotifications::PushNotifier::RegisterDevice, TamNetRequest) {
    FIELD(DeviceId);
    FIELD(Platform);
}

}  // namespace PushNotifications::PushNotifier

namespace Localisation::Core {

// TimeZoneOffset is a plain integer that starts at 0, so an offset nobody set looks the same as
// UTC. Two hours east is 7200000.
DESCRIBE(TamNetClient::Localisation::Core::RegisterUserLocale, TamNetRequest) {
    FIELD(TimeZoneOffset);
    FIELD(LanguageCode);
}

DESCRIBE(TamNetClient::Localisation::Core::GetLocalisedStrings, TamNetRequest) {
    FIELD(StringNames);
    FIELD(LanguageCode);
}

// The names travel back with the texts, and the two arrays are matched by index, so both fields
// are needed to read a reply.
DESCRIBE(TamNetClient::Localisation::Core::GetLocalisedStringsResponse, TamNetResponse) {
    FIELD(StringNames);
    FIELD(Values);
}

}  // namespace Localisation::Core

namespace GeoIP::GeoLocation {

DESCRIBE(TamNetClient::GeoIP::GeoLocation::GetRegionInformation, TamNetRequest) {
    FIELD(LanguageCode);
}

DESCRIBE(TamNetClient::GeoIP::GeoLocation::GetRegionInformationResponse, TamNetResponse) {
    FIELD(CountryIsoCode);
    FIELD(CountryLocalisedName);
    FIELD(ContinentIsoCode);
    FIELD(ContinentLocalisedName);
}

}  // namespace GeoIP::GeoLocation

namespace UserAccount::Common {

// Image is left out on purpose of the list, as it holds a local resource and not wire data.
DESCRIBE(TamNetClient::UserAccount::Common::BasicSocialUserInformation, TamNetObject) {
    FIELD(Identifier);
    FIELD(DisplayName);
    FIELD(ImageUrl);
    FIELD(NetworkUserId);
    FIELD(Network);
}

}  // namespace UserAccount::Common

namespace Facebook::Friends {

DESCRIBE(TamNetClient::Facebook::Friends::GetFacebookFriends, TamNetRequest) {
    FIELD(UserId);
}

DESCRIBE(TamNetClient::Facebook::Friends::GetFacebookFriendsResponse, TamNetResponse) {
    FIELD(Friends);
}

}  // namespace Facebook::Friends

namespace Facebook::SignIn {

// The constructor that takes only a user id leaves AccessToken as it was default-made.
DESCRIBE(TamNetClient::Facebook::SignIn::ConnectFacebook, TamNetRequest) {
    FIELD(UserId);
    FIELD(AccessToken);
}

DESCRIBE(TamNetClient::Facebook::SignIn::ConnectFacebookResponse, TamNetResponse) {
    FIELD(NewAccessToken);
    FIELD(DisplayName);
    FIELD(ExistingIdentifier);
}

DESCRIBE(TamNetClient::Facebook::SignIn::DisconnectFacebook, TamNetRequest) {
    FIELD(UserId);
}

// Adds no fields of its own; the type alone tells this error from others.
DESCRIBE(TamNetClient::Facebook::SignIn::FacebookRequiresLogin, TamNetError) {}

}  // namespace Facebook::SignIn

namespace NonSocialNetwork::SignIn {

DESCRIBE(TamNetClient::NonSocialNetwork::SignIn::ConnectNonSocial, TamNetRequest) {
    FIELD(UserId);
    FIELD(Username);
}

DESCRIBE(TamNetClient::NonSocialNetwork::SignIn::ConnectNonSocialResponse, TamNetResponse) {}

DESCRIBE(TamNetClient::NonSocialNetwork::SignIn::UserNameAlreadyExists, TamNetError) {}

}  // namespace NonSocialNetwork::SignIn

}  // namespace game::TamNetClient

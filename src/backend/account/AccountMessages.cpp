#include "backend/account/AccountMessages.h"

#include "engine/reflect/Enum.h"

namespace game::TamNetClient {

namespace PushNotifications::PushNotifier {

DESCRIBE_ENUM(PushNotificationPlatform, Apple, GoogleCloud, Amazon);

RegisterDevice::RegisterDevice(std::string deviceId, PushNotificationPlatform platform)
    : DeviceId(std::move(deviceId)), Platform(std::string(engine::EnumToString(platform))) {}

void RegisterDevice::VisitFields(WireFields& fields) {
    fields.Field("DeviceId", DeviceId);
    fields.Field("Platform", Platform);
}

}  // namespace PushNotifications::PushNotifier

namespace Localisation::Core {

void RegisterUserLocale::VisitFields(WireFields& fields) {
    fields.Field("TimeZoneOffset", TimeZoneOffset);
    fields.Field("LanguageCode", LanguageCode);
}

void GetLocalisedStrings::VisitFields(WireFields& fields) {
    fields.Field("StringNames", StringNames);
    fields.Field("LanguageCode", LanguageCode);
}

void GetLocalisedStringsResponse::VisitFields(WireFields& fields) {
    fields.Field("StringNames", StringNames);
    fields.Field("Values", Values);
}

}  // namespace Localisation::Core

namespace GeoIP::GeoLocation {

void GetRegionInformation::VisitFields(WireFields& fields) {
    fields.Field("LanguageCode", LanguageCode);
}

void GetRegionInformationResponse::VisitFields(WireFields& fields) {
    fields.Field("CountryIsoCode", CountryIsoCode);
    fields.Field("CountryLocalisedName", CountryLocalisedName);
    fields.Field("ContinentIsoCode", ContinentIsoCode);
    fields.Field("ContinentLocalisedName", ContinentLocalisedName);
}

}  // namespace GeoIP::GeoLocation

namespace UserAccount::Common {

void BasicSocialUserInformation::VisitFields(WireFields& fields) {
    fields.Field("Identifier", Identifier);
    fields.Field("DisplayName", DisplayName);
    fields.Field("ImageUrl", ImageUrl);
    fields.Field("NetworkUserId", NetworkUserId);
    fields.Field("Network", Network);
}

}  // namespace UserAccount::Common

namespace Facebook::Friends {

void GetFacebookFriends::VisitFields(WireFields& fields) {
    fields.Field("UserId", UserId);
}

void GetFacebookFriendsResponse::VisitFields(WireFields& fields) {
    fields.Field("Friends", Friends);
}

}  // namespace Facebook::Friends

namespace Facebook::SignIn {

void ConnectFacebook::VisitFields(WireFields& fields) {
    fields.Field("UserId", UserId);
    fields.Field("AccessToken", AccessToken);
}

void ConnectFacebookResponse::VisitFields(WireFields& fields) {
    fields.Field("NewAccessToken", NewAccessToken);
    fields.Field("DisplayName", DisplayName);
    fields.Field("ExistingIdentifier", ExistingIdentifier);
}

void DisconnectFacebook::VisitFields(WireFields& fields) {
    fields.Field("UserId", UserId);
}

}  // namespace Facebook::SignIn

namespace NonSocialNetwork::SignIn {

void ConnectNonSocial::VisitFields(WireFields& fields) {
    fields.Field("UserId", UserId);
    fields.Field("Username", Username);
}

}  // namespace NonSocialNetwork::SignIn

}  // namespace game::TamNetClient

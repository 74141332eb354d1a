/*
 * Looks up build values in a fixed table and composes the version text from them. The table is
 * filled on the first lookup and does not change afterwards, so the references GetData returns
 * stay valid until the program's static objects are destroyed.
 */
#include "core/build/BuildConfig.h"

#include <map>

namespace game::BuildConfig {

namespace {
// Account identifiers and keys are given to each build by its configuration; this build ships none of them, and
// nothing in the game reads them.
const std::map<std::string, std::string, std::less<>>& Data() {
    // The transparent std::less<> lets find take a string_view without building a std::string for
    // each lookup.
    static const std::map<std::string, std::string, std::less<>> _data = {
        {"DEBUG_GoogleAnalyticsID", ""},
        {"GoogleAnalyticsID", ""},
        {"DEBUG_GoogleAnalyticsName", ""},
        {"GoogleAnalyticsName", ""},
        {"ReducedAnalyticsID", ""},
        {"FacebookInterstitial", ""},
        {"FlurryKey", ""},
        {"VungleKey", ""},
        {"AdColonyKey", ""},
        {"ChartboostID", ""},
        {"ChartboostSignature", ""},
        {"TapjoyID", ""},
        {"TapjoyKey", ""},
        {"TapjoyVC", ""},
        {"TapjoyNonRewarded", ""},
        {"AdMobID", ""},
        {"EngineAdsID", ""},
        {"EngineAdsZone", ""},
        {"FlurryInterstitialSpace", ""},
        {"FlurryVideoSpace", ""},
        {"InMobiAppID", ""},
        {"AdColonyZone", ""},
        {"AppLovinId", ""},
        {"InMobiID", ""},
        {"InMobiVideoID", ""},
        {"SuperSonicAppID", ""},
        {"BuildNumber", "101010"},
    };
    return _data;
}
}  // namespace

const std::string& GetData(std::string_view key) {
    // Static, because the function returns a reference and a local string would be gone by then.
    static const std::string kNone;
    const auto& data = Data();
    const auto it = data.find(key);
    return it == data.end() ? kNone : it->second;
}

std::string VersionText(std::string_view appVersion) {
    std::string text(appVersion.empty() ? Version : appVersion);
    const std::string& build = GetData("BuildNumber");
    // GetData gives an empty string for an unknown key, so this test also prevents a trailing
    // point. With build number 101010, an app version of 2.0 becomes 2.0.101010.
    if (!build.empty()) text += "." + build;
    return text;
}

}  // namespace game::BuildConfig

#pragma once
#include <string>
#include <string_view>

namespace game {

/// The constants fixed when a build is made.
namespace BuildConfig {

inline constexpr std::string_view Version = "1.2.0.286";
inline constexpr std::string_view ConfigName = "Android";

/// The named build value ("BuildNumber", the analytics and advert identifiers), or "" for an unknown key.
const std::string& GetData(std::string_view key);

/// The version a player is told, on the settings page and by `--version`: the app's version, a point and the build
/// number ("1.2.0.286.101010"); the app's version alone when the build has no number. `appVersion` is what the
/// platform reports, the build's own `Version` when it reports none.
std::string VersionText(std::string_view appVersion = {});

}  // namespace BuildConfig

}  // namespace game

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

}  // namespace BuildConfig

}  // namespace game

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// Which grammatical form a count takes, by the Unicode rules of each language.
namespace engine::Plurals {

/// The plural category of `count` in a locale ("en", "ru", "pt_BR"): "zero", "one", "two", "few", "many" or
/// "other". English says "one" for 1 alone, French for 0 and 1, Russian "few" for 2 to 4 and 22; Japanese has
/// only "other". A locale that is not known has only "other".
std::string Category(std::string_view locale, int64_t count);

}  // namespace engine::Plurals

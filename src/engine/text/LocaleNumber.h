#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// Whole numbers as a language writes them for people to read: "3,000" in English, "3.000" in German, "3 000" in
/// French. Texts that the game parses or compares use the invariant `NumberFormat` instead.
namespace engine::LocaleNumber {

/// `value` with the digit grouping of a locale ("en", "de", "pt_BR"); an unknown locale groups as English does.
std::string Grouped(std::string_view locale, int64_t value);

}  // namespace engine::LocaleNumber

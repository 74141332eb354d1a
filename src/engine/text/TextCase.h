#pragma once
#include <string>
#include <string_view>

/// Case mapping and case-blind comparison of UTF-8 text by the Unicode rules, the same in every locale.
namespace engine::TextCase {

std::string ToUpper(std::string_view text);
/// Upper case as the language writes it: Turkish "i" becomes "İ". `language` is a code such as "tr" or "pt_br";
/// an unknown one gives the common rules.
std::string ToUpper(std::string_view text, std::string_view language);
std::string ToLower(std::string_view text);
char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);

/// Equal once case is folded ("Straße" equals "STRASSE").
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Negative, zero or positive as `a` sorts before, with or after `b` once case is folded (by code point).
int CompareIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine::TextCase

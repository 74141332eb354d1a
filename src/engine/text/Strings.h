#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Everyday operations on UTF-8 text. Nothing here depends on the process locale.
namespace engine::Strings {

/// Pieces between separators, empty ones kept: "a,,b" gives "a", "", "b"; "" gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
/// The same with a separator of several characters; an empty separator gives the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);
/// Every occurrence of `from` replaced, left to right, without rescanning replaced text; an empty `from`
/// changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Without Unicode white space at the ends.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

/// Decimal integers with an optional sign, white space allowed around them; none for anything else or for a
/// value out of range.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Decimal or scientific reals with "." as the point, white space allowed around them; none for anything else,
/// for a value out of range, and for NaN and infinities.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// A float with seven significant digits in general form ("G7"): "0.1", "1.21", "1E+07", "1.234568E+07".
std::string ToString(float value);
/// The shortest text that reads back as the same double ("R"): "0.1", "0.30000000000000004", "1E+15".
std::string ToString(double value);

}  // namespace engine::Strings

/*
 * Splits, joins, searches, trims and parses UTF-8 text, and prints floating-point numbers.
 * Splitting and replacing compare plain bytes, which suffices because in valid UTF-8 one
 * character's encoding does not occur inside another's. Trimming must look at characters, so it
 * repairs the text first and then measures the white space at one end. The integer and real
 * parsers share one template, which accepts a text only when the whole of it is a number.
 */
#include "engine/text/Strings.h"

#include <charconv>
#include <cmath>

#include <utf8cpp/utf8.h>

#include "engine/text/CharClass.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf8.h"

namespace engine::Strings {

namespace {

constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";

// The bytes of white space at the start of valid UTF-8 text.
size_t LeadingSpace(std::string_view valid) {
    // `next` runs one character ahead of `at`, so the character that ends the loop is not counted.
    // The unchecked decoder does not test its input, which is why callers pass repaired text.
    const char* at = valid.data();
    const char* end = at + valid.size();
    for (const char* next = at; at != end; at = next) {
        if (!CharClass::IsWhiteSpace(utf8::unchecked::next(next))) break;
    }
    return static_cast<size_t>(at - valid.data());
}

// The bytes of white space at the end of valid UTF-8 text.
size_t TrailingSpace(std::string_view valid) {
    const char* begin = valid.data();
    const char* end = begin + valid.size();
    for (const char* previous = end; end != begin; end = previous) {
        if (!CharClass::IsWhiteSpace(utf8::unchecked::prior(previous))) break;
    }
    return static_cast<size_t>(begin + valid.size() - end);
}

// The text without ASCII white space at the ends and without a leading "+" (which from_chars refuses).
std::string_view Number(std::string_view text) {
    size_t first = text.find_first_not_of(kAsciiSpace);
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(kAsciiSpace) - first + 1);
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
    // -5. A lone "+" is refused too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Number(text);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached: "12a" parses as 12 but stops early, so it gives none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as reals.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at `start` each time without moving it, and the loop would
    // not end. Replace guards against the same.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    size_t start = 0;
    for (size_t found; (found = text.find(from, start)) != std::string_view::npos;) {
        result.append(text.substr(start, found - start)).append(to);
        start = found + from.size();
    }
    return result.append(text.substr(start));
}

std::string Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string TrimStart(std::string_view text) {
    // Repair comes first because LeadingSpace decodes without checks; bad bytes therefore come
    // back as U+FFFD even if nothing is trimmed.
    std::string valid = Utf8::Repair(text);
    return valid.substr(LeadingSpace(valid));
}

std::string TrimEnd(std::string_view text) {
    std::string valid = Utf8::Repair(text);
    valid.resize(valid.size() - TrailingSpace(valid));
    return valid;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    return Parse<int32_t>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::string ToString(float value) {
    std::string text;
    // Seven digits do not tell all floats apart: 12345678 and 12345679 both print as
    // "1.234568E+07".
    NumberFormat::AppendReal(text, value, true, "G7");
    return text;
}

std::string ToString(double value) {
    return NumberFormat::Shortest(value);
}

}  // namespace engine::Strings

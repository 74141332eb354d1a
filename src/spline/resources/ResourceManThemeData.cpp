/*
 * Turns the text of a theme index into a list of paths. One cursor runs through the text: the
 * first line goes to the count check, and each later line becomes an entry until the cursor
 * reaches npos.
 */
#include "spline/resources/ResourceManThemeData.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

namespace game::ResourceMan {

namespace {

/// The line starting at `at`, and where the next one starts (npos past the end).
std::string_view NextLine(std::string_view text, size_t& at) {
    const size_t end = text.find_first_of("\r\n", at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (end == std::string_view::npos) {
        at = std::string_view::npos;
    } else {
        // CR LF counts as one break: in "2\r\na.png\n" the break at 1 moves the cursor to 3, not
        // to an empty line at 2.
        at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        if (at >= text.size()) at = std::string_view::npos;
    }
    return line;
}

int32_t ParseCount(std::string_view line) {
    constexpr std::string_view kBlank = " \t\f\v";
    const size_t first = line.find_first_not_of(kBlank);
    const size_t last = line.find_last_not_of(kBlank);
    const std::string_view digits =
        first == std::string_view::npos ? std::string_view{} : line.substr(first, last - first + 1);
    int32_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // The whole trimmed line must be the number: " 12 " passes, while "12x" stops before the end
    // and is refused.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || count < 0) {
        throw std::invalid_argument(fmt::format("Theme index: the first line must be a file count, not \"{}\"", line));
    }
    return count;
}

}  // namespace

void ThemeData::LoadFromString(std::string_view text) {
    // Cleared before parsing, so a refused count leaves the list empty.
    files.clear();
    size_t at = 0;
    const int32_t count = ParseCount(text.empty() ? text : NextLine(text, at));
    files.reserve(static_cast<size_t>(count));
    while (at != std::string_view::npos) files.emplace_back(NextLine(text, at));
}

}  // namespace game::ResourceMan

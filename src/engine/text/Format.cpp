/*
 * Scans the pattern once from left to right, copying plain text, undoubling braces and replacing
 * each placeholder with the text its argument appends for itself. A cursor, moved along by the
 * reading helpers, marks the place in the pattern, and padding is added afterwards to the tail
 * that the argument wrote. A fault in the pattern throws with the whole pattern quoted, and the
 * partly built result is dropped.
 */
#include "engine/text/Format.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Beyond these an index or a width is taken to be a mistake rather than a request for a huge text.
constexpr int kMaxIndex = 1'000'000;
// Room reserved for each argument's text, so that most formats fill the result without growing it.
constexpr size_t kTypicalArgumentLength = 16;
constexpr int kMaxWidth = 1'000'000;

[[noreturn]] void Fail(std::string_view pattern, std::string_view problem) {
    throw FormatError(fmt::format("{} in the pattern \"{}\"", problem, pattern));
}

void SkipSpaces(std::string_view pattern, size_t& at) {
    while (at < pattern.size() && pattern[at] == ' ') ++at;
}

// The limit is exclusive, so a width of 999999 passes and 1000000 fails. A number too large for an
// int makes from_chars report an error, which ends in the same failure.
int ReadNumber(std::string_view pattern, size_t& at, int limit) {
    int value = 0;
    auto [end, error] = std::from_chars(pattern.data() + at, pattern.data() + pattern.size(), value);
    if (error != std::errc() || value < 0 || value >= limit) Fail(pattern, "a bad number");
    at = static_cast<size_t>(end - pattern.data());
    return value;
}

// Measures in characters but inserts at a byte offset, which is where the argument's text begins.
// "ab" with width 5 gets three spaces before it, with -5 three after; longer text is never cut.
void Pad(std::string& out, size_t start, int width) {
    size_t length = Utf8::Length(std::string_view(out).substr(start));
    size_t wanted = static_cast<size_t>(width < 0 ? -width : width);
    if (length >= wanted) return;
    if (width > 0) {
        out.insert(start, wanted - length, ' ');
    } else {
        out.append(wanted - length, ' ');
    }
}

}  // namespace

std::string Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + kTypicalArgumentLength * args.size());
    for (size_t at = 0; at < pattern.size();) {
        char c = pattern[at];
        if (c == '}') {
            if (at + 1 < pattern.size() && pattern[at + 1] == '}') {
                out += '}';
                at += 2;
                continue;
            }
            Fail(pattern, "a lone '}'");
        }
        if (c != '{') {
            size_t next = pattern.find_first_of("{}", at);
            if (next == std::string_view::npos) next = pattern.size();
            out.append(pattern.substr(at, next - at));
            at = next;
            continue;
        }
        // Doubled braces are handled before a placeholder is tried, so "{{0}}" gives the text {0}.
        if (at + 1 < pattern.size() && pattern[at + 1] == '{') {
            out += '{';
            at += 2;
            continue;
        }
        ++at;
        // from_chars would accept a minus sign, so the first character is checked here to be a
        // digit.
        if (at >= pattern.size() || pattern[at] < '0' || pattern[at] > '9') Fail(pattern, "a missing index");
        int index = ReadNumber(pattern, at, kMaxIndex);
        SkipSpaces(pattern, at);
        int width = 0;
        if (at < pattern.size() && pattern[at] == ',') {
            ++at;
            SkipSpaces(pattern, at);
            bool left = at < pattern.size() && pattern[at] == '-';
            if (left) ++at;
            if (at >= pattern.size() || pattern[at] < '0' || pattern[at] > '9') Fail(pattern, "a missing width");
            width = ReadNumber(pattern, at, kMaxWidth);
            if (left) width = -width;
            SkipSpaces(pattern, at);
        }
        std::string_view format;
        if (at < pattern.size() && pattern[at] == ':') {
            // The format ends at the first '}', so it cannot hold a closing brace, doubled or not.
            size_t close = pattern.find('}', at + 1);
            if (close == std::string_view::npos) Fail(pattern, "an unclosed '{'");
            format = pattern.substr(at + 1, close - at - 1);
            at = close;
        }
        if (at >= pattern.size() || pattern[at] != '}') Fail(pattern, "an unclosed '{'");
        ++at;
        if (static_cast<size_t>(index) >= args.size()) {
            Fail(pattern, fmt::format("index {} with {} arguments", index, args.size()));
        }
        size_t start = out.size();
        args[static_cast<size_t>(index)].AppendTo(out, format);
        if (width != 0) Pad(out, start, width);
    }
    return out;
}

}  // namespace engine

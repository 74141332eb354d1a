/*
 * Counts, cuts and converts UTF-8 text by code point. The reading functions first pass their input
 * through one helper that repairs it if needed, and then walk it with the unchecked decoder, which
 * relies on valid bytes. Writing goes through a single append that replaces values UTF-8 cannot
 * hold. Positions are found by walking from the start, so access by index takes time in proportion
 * to the index.
 */
#include "engine/text/Utf8.h"

#include <iterator>
#include <stdexcept>

#include <unicode/unistr.h>
#include <utf8cpp/utf8.h>

namespace engine::Utf8 {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// The text itself when valid, else a repaired copy held in `storage`.
std::string_view Sound(std::string_view text, std::string& storage) {
    // Valid text is returned without a copy. Otherwise the view points into `storage`, so the
    // caller must keep that string alive and unchanged while it uses the view.
    if (IsValid(text)) return text;
    storage = Repair(text);
    return storage;
}

// The iterator after `count` characters of valid text, or null when the text holds fewer.
const char* Skip(std::string_view valid, size_t count) {
    const char* at = valid.data();
    const char* end = at + valid.size();
    for (; count > 0; --count) {
        // Tested before each step, so a `count` equal to the length gives the end pointer and only
        // a larger one gives null.
        if (at == end) return nullptr;
        utf8::unchecked::next(at);
    }
    return at;
}

}  // namespace

bool IsValid(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string Repair(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired), kReplacement);
    return repaired;
}

size_t Length(std::string_view text) {
    std::string storage;
    std::string_view valid = Sound(text, storage);
    return static_cast<size_t>(utf8::unchecked::distance(valid.begin(), valid.end()));
}

std::string Substring(std::string_view text, size_t start, size_t count) {
    std::string storage;
    std::string_view valid = Sound(text, storage);
    const char* first = Skip(valid, start);
    if (!first) throw std::out_of_range("Utf8::Substring: start lies past the end of the text");
    const char* end = valid.data() + valid.size();
    const char* last = first;
    // The end test stops the default count of npos.
    for (; count > 0 && last != end; --count) utf8::unchecked::next(last);
    return std::string(first, last);
}

char32_t CharAt(std::string_view text, size_t index) {
    std::string storage;
    std::string_view valid = Sound(text, storage);
    const char* at = Skip(valid, index);
    // Skip returns the end, not null, for an index equal to the length, and there is no character
    // to read there.
    if (!at || at == valid.data() + valid.size()) throw std::out_of_range("Utf8::CharAt: index past the end");
    return utf8::unchecked::peek_next(at);
}

std::string Encode(char32_t codePoint) {
    std::string text;
    Append(text, codePoint);
    return text;
}

void Append(std::string& text, char32_t codePoint) {
    // The unchecked append would encode surrogates and oversized values as invalid bytes.
    if (codePoint > kLastCodePoint || (codePoint >= kSurrogateFirst && codePoint <= kSurrogateLast)) {
        codePoint = kReplacement;
    }
    utf8::unchecked::append(codePoint, std::back_inserter(text));
}

std::u32string Decode(std::string_view text) {
    std::string storage;
    std::string_view valid = Sound(text, storage);
    std::u32string codePoints;
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(codePoints));
    return codePoints;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    text.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) Append(text, codePoint);
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::string storage;
    std::string_view valid = Sound(text, storage);
    std::u16string units;
    // Enough for any text: a character takes at least as many UTF-8 bytes as UTF-16 units.
    units.reserve(valid.size());
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string FromUtf16(std::u16string_view text) {
    // ICU writes U+FFFD for a lone surrogate.
    std::string result;
    icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(result);
    return result;
}

std::string_view CutAt(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    constexpr unsigned char kContinuationMask = 0xc0;
    constexpr unsigned char kContinuation = 0x80;
    // The byte at `end` is the first one cut off. If it continues a character, the cut moves back
    // to that character's first byte: "aé" (61 C3 A9) cut at 2 gives "a". Reading it is in range
    // because the text is longer than `bytes`.
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & kContinuationMask) == kContinuation) --end;
    return text.substr(0, end);
}

}  // namespace engine::Utf8

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

/// UTF-8 text by character. Every operation reads bytes that are not valid UTF-8 as if each bad sequence were
/// one U+FFFD, so that no input can break it.
namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

bool IsValid(std::string_view text);
/// The text with each bad sequence replaced by U+FFFD.
std::string Repair(std::string_view text);

/// The number of characters (code points).
size_t Length(std::string_view text);
/// Up to `count` characters from character `start`. A `start` past the end throws std::out_of_range; a `count`
/// that runs past the end stops at the end.
std::string Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);
/// The character at `index`; std::out_of_range past the end.
char32_t CharAt(std::string_view text, size_t index);

/// The longest start of `text` of at most `bytes` bytes that does not end inside a character.
std::string_view CutAt(std::string_view text, size_t bytes);

/// One code point as UTF-8; a surrogate or a value beyond U+10FFFF gives U+FFFD.
std::string Encode(char32_t codePoint);
/// Appends one code point as `Encode` writes it.
void Append(std::string& text, char32_t codePoint);
/// All code points.
std::u32string Decode(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

/// To and from UTF-16 code units, for code that counts or edits text in them. A lone surrogate gives U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

}  // namespace engine::Utf8

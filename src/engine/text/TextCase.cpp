/*
 * Converts UTF-8 to ICU's UTF-16 strings, maps or folds the case there and converts back. Text
 * without a language uses the root locale, so the machine's settings have no effect.
 */
#include "engine/text/TextCase.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace engine::TextCase {

namespace {

// Bad UTF-8 becomes U+FFFD on the way in.
icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace

// Maps whole strings, so the length may change: "ß" becomes "SS". The overload for one character
// can return only one, and leaves "ß" as it is.
std::string ToUpper(std::string_view text) {
    return ToUtf8(FromUtf8(text).toUpper(icu::Locale::getRoot()));
}

std::string ToUpper(std::string_view text, std::string_view language) {
    const icu::Locale locale(std::string(language).c_str());
    return ToUtf8(FromUtf8(text).toUpper(locale.isBogus() ? icu::Locale::getRoot() : locale));
}

std::string ToLower(std::string_view text) {
    return ToUtf8(FromUtf8(text).toLower(icu::Locale::getRoot()));
}

char32_t ToUpper(char32_t character) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
}

char32_t ToLower(char32_t character) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(character)));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    icu::UnicodeString left = FromUtf8(a);
    icu::UnicodeString right = FromUtf8(b);
    // foldCase changes the string in place. Plain UTF-16 order would put U+10000, stored as
    // surrogates from 0xD800, before U+FF5E; code point order puts it after.
    return left.foldCase(U_FOLD_CASE_DEFAULT).compareCodePointOrder(right.foldCase(U_FOLD_CASE_DEFAULT));
}

}  // namespace engine::TextCase

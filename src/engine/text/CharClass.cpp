/*
 * Answers questions about one code point by looking it up in ICU's Unicode property data, mostly
 * by its general category. No state is kept, so the calls may come in any order.
 */
#include "engine/text/CharClass.h"

#include <unicode/uchar.h>

namespace engine::CharClass {

namespace {

UChar32 Icu(char32_t c) {
    return static_cast<UChar32>(c);
}

}  // namespace

bool IsLetter(char32_t c) {
    return u_isalpha(Icu(c));
}

bool IsDigit(char32_t c) {
    return u_isdigit(Icu(c));
}

bool IsLetterOrDigit(char32_t c) {
    return u_isalnum(Icu(c));
}

bool IsNumber(char32_t c) {
    // The mask turns the category into a single bit, so one test covers Nd, Nl and No together.
    return (U_GET_GC_MASK(Icu(c)) & U_GC_N_MASK) != 0;
}

bool IsWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(Icu(c));
}

bool IsUpper(char32_t c) {
    return u_isupper(Icu(c));
}

bool IsLower(char32_t c) {
    return u_islower(Icu(c));
}

bool IsPunctuation(char32_t c) {
    return u_ispunct(Icu(c));
}

bool IsOpeningPunctuation(char32_t c) {
    return (U_GET_GC_MASK(Icu(c)) & (U_GC_PS_MASK | U_GC_PI_MASK)) != 0;
}

bool NeverStartsLine(char32_t c) {
    switch (u_getIntPropertyValue(Icu(c), UCHAR_LINE_BREAK)) {
        case U_LB_CLOSE_PUNCTUATION:
        case U_LB_CLOSE_PARENTHESIS:
        case U_LB_EXCLAMATION:
        case U_LB_INFIX_NUMERIC:
            return true;
        default:
            return false;
    }
}

bool IsWordCharacter(char32_t c) {
    int category = u_charType(Icu(c));
    // Of the marks, only the non-spacing ones (Mn) pass; spacing marks (Mc) and letter numbers
    // (Nl) are not word characters.
    return IsLetter(c) || category == U_DECIMAL_DIGIT_NUMBER || category == U_NON_SPACING_MARK ||
           category == U_CONNECTOR_PUNCTUATION;
}

}  // namespace engine::CharClass

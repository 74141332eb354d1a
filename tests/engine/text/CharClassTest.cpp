/*
 * Checks the character classes against a table of code points from several scripts, so that
 * classification goes by Unicode category and not by ASCII range.
 */
#include "engine/text/CharClass.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CharClass, ClassifiesByUnicodeCategory) {
    // Word characters are wider than letters and digits: the underscore and combining marks count
    // too, so an accent written separately does not split a word.
    struct Case {
        char32_t c;
        bool letter;
        bool digit;
        bool space;
        bool word;
    };
    const Case cases[] = {
        {U'a', true, false, false, true},       {U'\u00f1', true, false, false, true},
        {U'\u4e2d', true, false, false, true},  {U'7', false, true, false, true},
        {U'\u0663', false, true, false, true},  // Arabic-Indic three
        {U'_', false, false, false, true},      {U' ', false, false, true, false},
        {U'\u00a0', false, false, true, false}, {U'\u3000', false, false, true, false},
        {U'\t', false, false, true, false},     {U'!', false, false, false, false},
        {U'\u0301', false, false, false, true},  // combining acute
    };
    for (const Case& c : cases) {
        // Adds the code point as a number to any failure, since several of these characters are
        // invisible or hard to tell apart when printed.
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        EXPECT_EQ(CharClass::IsLetter(c.c), c.letter);
        EXPECT_EQ(CharClass::IsDigit(c.c), c.digit);
        EXPECT_EQ(CharClass::IsLetterOrDigit(c.c), c.letter || c.digit);
        EXPECT_EQ(CharClass::IsWhiteSpace(c.c), c.space);
        EXPECT_EQ(CharClass::IsWordCharacter(c.c), c.word);
    }
    EXPECT_TRUE(CharClass::IsUpper(U'\u00c9'));
    EXPECT_TRUE(CharClass::IsLower(U'\u00e9'));
    EXPECT_TRUE(CharClass::IsPunctuation(U'\u00bf'));
}

TEST(CharClass, NumbersAreMoreThanDigits) {
    // Superscripts and Roman numerals belong to number categories of their own, outside the
    // decimal digits that IsDigit accepts.
    EXPECT_TRUE(CharClass::IsNumber(U'7'));
    EXPECT_TRUE(CharClass::IsNumber(U'\u00b2'));  // superscript two
    EXPECT_TRUE(CharClass::IsNumber(U'\u2163'));  // Roman numeral four
    EXPECT_FALSE(CharClass::IsNumber(U'k'));
    EXPECT_FALSE(CharClass::IsNumber(U'.'));
}

}  // namespace
}  // namespace engine

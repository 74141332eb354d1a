/*
 * Checks case mapping and case-blind comparison on UTF-8 text, first with common rules and then
 * with those of a given language.
 */
#include "engine/text/TextCase.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextCase, MapsEveryScriptTheSameInAnyLocale) {
    EXPECT_EQ(TextCase::ToUpper("hello, world"), "HELLO, WORLD");
    // Upper-casing can lengthen text, since one sharp s becomes two letters.
    EXPECT_EQ(TextCase::ToUpper("stra\u00dfe"), "STRASSE");
    EXPECT_EQ(TextCase::ToLower("\u00c9COLE"), "\u00e9cole");
    EXPECT_EQ(TextCase::ToUpper("\u043f\u0440\u0438\u0432\u0435\u0442"), "\u041f\u0420\u0418\u0412\u0415\u0422");
    EXPECT_EQ(TextCase::ToUpper("title"), "TITLE");  // no Turkish dotted I
    EXPECT_EQ(TextCase::ToUpper(U'\u00e9'), U'\u00c9');
    EXPECT_EQ(TextCase::ToLower(U'A'), U'a');
    // A byte that is not valid UTF-8 comes out as U+FFFD, whose encoding is EF BF BD.
    EXPECT_EQ(TextCase::ToUpper("bad\xff"), "BAD\xEF\xBF\xBD");
}

TEST(TextCase, UpperCaseFollowsTheLanguageWhereItDiffers) {
    // Turkish keeps two letters apart: i becomes dotted İ, and ı becomes plain I.
    EXPECT_EQ(TextCase::ToUpper("inanılmaz", "tr"), "İNANILMAZ") << "dotted and dotless i";
    EXPECT_EQ(TextCase::ToUpper("inanılmaz", "en"), "INANILMAZ");
    EXPECT_EQ(TextCase::ToUpper("génial", "fr"), "GÉNIAL");
    EXPECT_EQ(TextCase::ToUpper("épico", "pt_br"), "ÉPICO");
    EXPECT_EQ(TextCase::ToUpper("straße", ""), "STRASSE") << "no language: the common rules";
}

TEST(TextCase, ComparesIgnoringCase) {
    EXPECT_TRUE(TextCase::EqualsIgnoreCase("Vrok", "VROK"));
    EXPECT_TRUE(TextCase::EqualsIgnoreCase("Stra\u00dfe", "STRASSE"));
    EXPECT_FALSE(TextCase::EqualsIgnoreCase("Vrok", "Vroks"));
    // Only the sign of the result counts. By raw bytes both orders would be reversed, because
    // capitals come before small letters in ASCII.
    EXPECT_LT(TextCase::CompareIgnoreCase("apple", "BANANA"), 0);
    EXPECT_GT(TextCase::CompareIgnoreCase("Zed", "alpha"), 0);
    EXPECT_EQ(TextCase::CompareIgnoreCase("", ""), 0);
}

}  // namespace
}  // namespace engine

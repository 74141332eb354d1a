/*
 * Checks UTF-8 handling that counts in characters, not bytes. One mixed string runs through
 * lengths, indexing, substrings and both conversions, so its byte offsets and character offsets
 * always differ after the second character. Malformed input must never throw: it reads as
 * replacement characters, and counting agrees with the repaired text.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// "añ€😀": one, two, three and four bytes.
const std::string kMixed = "a\u00f1\u20ac\U0001F600";

TEST(Utf8, CountsAndIndexesByCharacter) {
    EXPECT_EQ(Utf8::Length(kMixed), 4u);
    EXPECT_EQ(Utf8::Length(""), 0u);
    EXPECT_EQ(Utf8::CharAt(kMixed, 1), U'\u00f1');
    EXPECT_EQ(Utf8::CharAt(kMixed, 3), U'\U0001F600');
    EXPECT_EQ(Utf8::Substring(kMixed, 1, 2), "\u00f1\u20ac");
    EXPECT_EQ(Utf8::Substring(kMixed, 2), "\u20ac\U0001F600");
    EXPECT_EQ(Utf8::Substring(kMixed, 3, 100), "\U0001F600");
    // A start equal to the length (4) gives an empty string, while 5 throws; CharAt already throws
    // at 4, since no character stands there.
    EXPECT_EQ(Utf8::Substring(kMixed, 4), "");
    EXPECT_THROW(Utf8::Substring(kMixed, 5), std::out_of_range);
    EXPECT_THROW(Utf8::CharAt(kMixed, 4), std::out_of_range);
}

TEST(Utf8, BadBytesReadAsReplacementCharacters) {
    // The literals are split because a hex escape takes every hex digit after it, so an unsplit
    // "b" would join the escape.
    const std::string bad[] = {
        "a\xff"
        "b",
        "\xc3",
        "\xe2\x82",
        "\xed\xa0\x80",
        "\xc0\xaf",
        "\xf4\x90\x80\x80"};
    for (const std::string& text : bad) {
        EXPECT_FALSE(Utf8::IsValid(text));
        std::string repaired = Utf8::Repair(text);
        EXPECT_TRUE(Utf8::IsValid(repaired));
        EXPECT_NE(repaired.find("\xEF\xBF\xBD"), std::string::npos);
        // Length must count bad bytes just as Repair replaces them, or indexes taken on one text
        // would miss in the other.
        EXPECT_EQ(Utf8::Length(text), Utf8::Length(repaired));
        EXPECT_NO_THROW(Utf8::Decode(text));
        EXPECT_NO_THROW(Utf8::ToUtf16(text));
    }
    EXPECT_EQ(Utf8::Repair("a\xff"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf8::CharAt("a\xff"
                           "b",
                           2),
              U'b');
    // A lead byte at the very end must not read past it.
    EXPECT_EQ(Utf8::Length(std::string_view("ab\xf0", 3)), 3u);
}

TEST(Utf8, EncodesDecodesAndConvertsToUtf16) {
    EXPECT_EQ(Utf8::Encode(U'\u20ac'), "\u20ac");
    EXPECT_EQ(Utf8::Encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(0x110000), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Decode(kMixed), U"a\u00f1\u20ac\U0001F600");
    EXPECT_EQ(Utf8::FromCodePoints(U"a\u00f1\u20ac\U0001F600"), kMixed);
    std::u16string units = Utf8::ToUtf16(kMixed);
    EXPECT_EQ(units.size(), 5u);  // the emoji is a surrogate pair
    EXPECT_EQ(Utf8::FromUtf16(units), kMixed);
    // An unpaired surrogate becomes one replacement character and its neighbours survive.
    EXPECT_EQ(Utf8::FromUtf16(u"a\xD800z"), "a\xEF\xBF\xBDz");
}

}  // namespace
}  // namespace engine

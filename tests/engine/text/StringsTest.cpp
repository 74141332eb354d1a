/*
 * Covers the string helpers for splitting, searching, trimming, parsing and number printing, with
 * the empty and malformed inputs that callers are likely to meet. Parsing reports failure through
 * its empty result instead of a number.
 */
#include "engine/text/Strings.h"

#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Pieces = std::vector<std::string>;

TEST(Strings, SplitKeepsEmptyPiecesAndJoinUndoesIt) {
    EXPECT_EQ(Strings::Split("a,,b,", ','), (Pieces{"a", "", "b", ""}));
    // Empty input still gives one empty piece, while joining no pieces gives empty text.
    EXPECT_EQ(Strings::Split("", ','), (Pieces{""}));
    EXPECT_EQ(Strings::Split("one::two", "::"), (Pieces{"one", "two"}));
    // An empty separator matches nowhere, so the text comes back whole. Replace below treats an
    // empty search text the same way.
    EXPECT_EQ(Strings::Split("abc", ""), (Pieces{"abc"}));
    Pieces pieces = Strings::Split("x|y||z", '|');
    EXPECT_EQ(Strings::Join(pieces, "|"), "x|y||z");
    EXPECT_EQ(Strings::Join(Pieces{}, ","), "");
}

TEST(Strings, SearchAndReplace) {
    EXPECT_TRUE(Strings::StartsWith("PickupCollect_Coin", "PickupCollect_"));
    EXPECT_TRUE(Strings::EndsWith("model.gltf", ".gltf"));
    EXPECT_TRUE(Strings::Contains("abc", "b"));
    EXPECT_EQ(Strings::Replace("aaa", "a", "aa"), "aaaaaa");  // replaced text is not rescanned
    EXPECT_EQ(Strings::Replace("Boost_{0}", "{0}", "3"), "Boost_3");
    EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
}

TEST(Strings, TrimRemovesUnicodeWhiteSpace) {
    EXPECT_EQ(Strings::Trim(" \t\u00a0hi there\u3000\n"), "hi there");
    EXPECT_EQ(Strings::TrimStart("  x "), "x ");
    EXPECT_EQ(Strings::TrimEnd("  x "), "  x");
    EXPECT_EQ(Strings::Trim("   "), "");
}

TEST(Strings, ParsingIsStrictLocaleFreeAndReportsFailure) {
    EXPECT_EQ(Strings::ParseInt("42"), 42);
    EXPECT_EQ(Strings::ParseInt(" -7 "), -7);
    EXPECT_EQ(Strings::ParseInt("+5"), 5);
    EXPECT_EQ(Strings::ParseInt64("-1250"), -1250);
    EXPECT_EQ(Strings::ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    // 2147483648 is one more than a 32-bit int can hold, so overflow is a failure and is not
    // clamped.
    for (const char* bad : {"", " ", "4x", "x4", "1.5", "2147483648", "+-1", "0x10"}) {
        EXPECT_FALSE(Strings::ParseInt(bad)) << bad;
    }
    EXPECT_EQ(Strings::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(Strings::ParseFloat("-2.5e3"), -2500.0f);
    EXPECT_EQ(Strings::ParseDouble("0.1"), 0.1);
    // 1e999 is beyond the range of a double and is rejected rather than read as infinity.
    for (const char* bad : {"1,5", "nan", "inf", "1e999", "", "1.5f"}) {
        EXPECT_FALSE(Strings::ParseDouble(bad)) << bad;
    }
}

TEST(Strings, ToStringOfFloatsAndDoubles) {
    EXPECT_EQ(Strings::ToString(0.1f), "0.1");
    EXPECT_EQ(Strings::ToString(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(Strings::ToString(1e7f), "1E+07");
    // Floats print at most seven significant digits here, so 12345678 is rounded, whereas Format
    // prints the same float as 1.2345678E+07.
    EXPECT_EQ(Strings::ToString(12345678.0f), "1.234568E+07");
    // This literal is a double. As a float, 16777217 could not be represented.
    EXPECT_EQ(Strings::ToString(16777217.0), "16777217");
    EXPECT_EQ(Strings::ToString(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Strings::ToString(1e15), "1E+15");
    EXPECT_EQ(Strings::ToString(-3.0), "-3");
}

}  // namespace
}  // namespace engine

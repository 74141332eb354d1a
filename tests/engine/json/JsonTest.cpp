/*
 * Exercises Json as a parser, a writer and a value edited in place. Parse returns an optional that
 * is empty for bad text; typed reads of a value fall back to a default, while edits that do not
 * fit its kind throw. Many tests compare the dumped text, because it shows key order, number kinds
 * and values together.
 */
#include "engine/json/Json.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace engine {
namespace {

TEST(Json, RoundTripKeepsKeyOrderAndNumberKinds) {
    const std::string text = R"({"zeta":1,"alpha":2.0,"mid":[true,null,"x",-7],"nested":{"b":{},"a":[]}})";
    std::optional<Json> value = Json::Parse(text);
    ASSERT_TRUE(value);
    // The text has no spaces, so the compact dump must give back the same characters. 2.0 keeps
    // its fraction, or it would read back as an integer.
    EXPECT_EQ(value->Dump(), text);
    EXPECT_TRUE((*value)["zeta"].IsInt());
    EXPECT_TRUE((*value)["alpha"].IsDouble());
    ASSERT_EQ(value->AsObject().size(), 4u);
    EXPECT_EQ(value->AsObject()[0].first, "zeta");
    EXPECT_EQ(value->AsObject()[3].first, "nested");
}

TEST(Json, SixtyFourBitIntegersStayExactAndLargerOnesBecomeDoubles) {
    // In order: the largest and the smallest 64-bit integer, then 2^63, one more than the largest,
    // and 2^64.
    auto value = Json::Parse("[9223372036854775807,-9223372036854775808,9223372036854775808,18446744073709551616]");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)[0].AsInt(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ((*value)[1].AsInt(), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE((*value)[2].IsDouble());
    EXPECT_DOUBLE_EQ((*value)[2].AsDouble(), 9223372036854775808.0);
    EXPECT_TRUE((*value)[3].IsDouble());
    EXPECT_EQ(Json(int64_t{1} << 60).Dump(), "1152921504606846976");
}

TEST(Json, BadTextGivesNoValue) {
    // Covers text that stops early, stray or missing punctuation, a number too large for a double,
    // a leading zero, a raw tab in a string and half of a surrogate pair, besides the broken UTF-8
    // at the end.
    const char* bad[] = {
        "",
        "{",
        "[1,]",
        "{\"a\":}",
        "{\"a\" 1}",
        "nul",
        "[1] x",
        "'a'",
        "1e400",
        "-",
        "\"\\uD800\"",
        "{1:2}",
        "[\"a\"",
        "01",
        "\"tab\tin\"",
        "NaN",
        "\"\xff\"",
        "\"\xc3\"",
        "\"\xed\xa0\x80\"",  // bad UTF-8: a stray byte, a cut sequence, a surrogate
    };
    for (const char* text : bad) EXPECT_FALSE(Json::Parse(text)) << text;
}

TEST(Json, NestingBeyondTheLimitGivesNoValueWithoutRecursing) {
    // A depth of 3 gives [[[]]], so the argument is the number of arrays inside one another.
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(256)));
    // 256 levels are the limit when the caller names none.
    EXPECT_FALSE(Json::Parse(nested(257)));
    EXPECT_TRUE(Json::Parse(nested(3), 3));
    EXPECT_FALSE(Json::Parse(nested(4), 3));
    // Objects count towards the depth like arrays: three levels against a limit of 2.
    EXPECT_FALSE(Json::Parse(R"({"a":{"b":{"c":1}}})", 2));
    // Far deeper than any stack would survive if either the parser or the check recursed.
    EXPECT_FALSE(Json::Parse(std::string(1'000'000, '[')));
}

TEST(Json, MangledTextNeverThrowsOrCrashes) {
    const std::string valid = R"({"a":[1,2.5e3,-0,"\u00e9\n",{"b":null}],"c":true,"d":"x"})";
    // A fixed seed makes every run mangle the text in the same way, so a failure can be repeated.
    Random random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        int edits = random.Range(1, 6);
        for (int e = 0; e < edits; ++e) {
            auto at = static_cast<size_t>(random.Range(0, static_cast<int>(text.size())));
            text[at] = static_cast<char>(random.NextUInt());
        }
        // Some of the mangled texts may still be valid, so whether there is a value is not
        // checked, only that nothing is thrown.
        EXPECT_NO_THROW(Json::Parse(text));
    }
}

TEST(Json, RepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
    auto value = Json::Parse(R"({"a":1,"b":2,"a":{"x":3}})");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Dump(), R"({"a":{"x":3},"b":2})");
}

TEST(Json, DumpWritesDoublesThatReadBackAndNonFiniteAsNull) {
    Json array = Json::MakeArray();
    for (double number : {0.1, 1.0 / 3.0, 1e300, -2.5e-308, 5.0}) array.Push(number);
    auto back = Json::Parse(array.Dump());
    ASSERT_TRUE(back);
    // 0.1 and one third have no exact binary form, so they compare equal only if the dump writes
    // enough digits.
    EXPECT_EQ(*back, array);
    // Without the fraction it would be parsed as an integer and come back as another kind.
    EXPECT_EQ(Json(5.0).Dump(), "5.0");

    Json odd = Json::MakeArray();
    odd.Push(std::numeric_limits<double>::quiet_NaN());
    odd.Push(std::numeric_limits<double>::infinity());
    // JSON has no way to write NaN or infinity, and null keeps the text valid.
    EXPECT_EQ(odd.Dump(), "[null,null]");
}

TEST(Json, DumpOfTextBuiltByHandWithBadUtf8DoesNotThrow) {
    // The literal is in two parts because a hex escape takes every hex digit after it, and b is
    // one.
    Json value(
        std::string("a\xff"
                    "b"));
    // The single bad byte becomes U+FFFD, which is EF BF BD in UTF-8; its neighbours stay.
    EXPECT_EQ(value.Dump(),
              "\"a\xEF\xBF\xBD"
              "b\"");
    EXPECT_EQ(Json("quote\" and \\ and \n").Dump(), R"("quote\" and \\ and \n")");
}

TEST(Json, DumpPrettyIndents) {
    auto value = Json::Parse(R"({"a":[1]})");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->DumpPretty(2), "{\n  \"a\": [\n    1\n  ]\n}");
}

TEST(Json, TypedReadsFallBackAndConvertNumbersSafely) {
    auto value = Json::Parse(R"({"i":3,"d":2.75,"big":1e30,"s":"text","b":true})");
    ASSERT_TRUE(value);
    const Json& v = *value;
    EXPECT_EQ(v["i"].AsDouble(), 3.0);
    EXPECT_EQ(v["d"].AsInt(), 2);  // toward zero
    // 1e30 is beyond 64 bits and stops at the largest integer; NaN, which has no nearest integer,
    // gives the fallback instead.
    EXPECT_EQ(v["big"].AsInt(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Json(std::nan("")).AsInt(-1), -1);
    EXPECT_EQ(v["s"].AsInt(9), 9);
    // No conversion from number to truth value: 3 reads as false, the default.
    EXPECT_FALSE(v["i"].AsBool());
    EXPECT_TRUE(v["b"].AsBool());
    // The value is const, so a missing key cannot be inserted; it reads as null, and null as an
    // empty string.
    EXPECT_EQ(v["missing"].AsString(), "");
    EXPECT_TRUE(v["s"].AsArray().empty());
    EXPECT_TRUE(v[size_t{0}].IsNull());
    EXPECT_EQ(v.Size(), 5u);
}

TEST(Json, EditsKeepOrder) {
    // Starts as null and becomes an object at the first subscript with a key.
    Json object;
    object["first"] = 1;
    object["second"] = 2;
    object.Set("first", "one");
    // Merely naming a missing key on a mutable object adds it with null.
    object["third"];
    EXPECT_EQ(object.Dump(), R"({"first":"one","second":2,"third":null})");
    EXPECT_TRUE(object.Erase("second"));
    EXPECT_FALSE(object.Erase("second"));
    EXPECT_EQ(object.Dump(), R"({"first":"one","third":null})");
    ASSERT_NE(object.Find("third"), nullptr);
    EXPECT_EQ(object.Find("nothing"), nullptr);
}

TEST(Json, MutatingAValueOfTheWrongKindThrowsInsteadOfDiscardingIt) {
    Json text("keep me");
    EXPECT_THROW(text.Push(1), std::logic_error);
    EXPECT_THROW(text["key"], std::logic_error);
    EXPECT_EQ(text.AsString(), "keep me");
    Json empty;
    // Null holds nothing to lose, so it may turn into an array; the text above may not.
    empty.Push(1);
    EXPECT_EQ(empty.Dump(), "[1]");
}

}  // namespace
}  // namespace engine

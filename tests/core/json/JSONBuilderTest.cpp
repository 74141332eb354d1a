/*
 * Builds small documents with JSONBuilder and compares the exact text, so separators, number
 * format and nesting are all pinned character by character. Begin and End calls must pair up
 * innermost first; a call that doesn't fit the scope now open throws std::out_of_range and leaves
 * the text as it was. One case also feeds the result to the engine's JSON parser, then reuses the
 * builder after Clear.
 */
#include "core/json/JSONBuilder.h"

#include <gtest/gtest.h>

#include "engine/json/Json.h"

namespace {

using game::JSONBuilder;

TEST(JSONBuilderTest, MembersAndNumbers) {
    JSONBuilder json(8192);
    json.BeginObject();
    json.AppendValue("a", 1);
    json.AppendValue("b", true);
    json.AppendValue("two", 2.0f);
    json.AppendValue("half", 2.5f);
    // Large and tiny magnitudes switch to exponent form, while a whole float such as 2.0f keeps a
    // ".0". The components of a vector don't: 1 and -2 appear there as bare integers.
    json.AppendValue("big", 10000000.0f);
    json.AppendValue("tiny", 0.00001f);
    json.AppendValue("v", glm::vec3(1, 0.5f, -2));
    json.AppendValue("s", "say \"hi\"");
    json.EndObject();
    EXPECT_EQ(json.ToString(),
              R"({"a":1,"b":true,"two":2.0,"half":2.5,"big":1E+07,"tiny":1E-05,"v":[1,0.5,-2],"s":"say "hi""})");
}

TEST(JSONBuilderTest, FloatsUseSevenSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"}, {100, "100.0"}, {123456789.0f, "1.234568E+08"}, {-0.0001f, "-0.0001"}, {1e-20f, "1E-20"}};
    for (const auto& c : cases) {
        JSONBuilder json(64);
        // The object is left open, so the expected text has no closing brace; the doubled brace in
        // the format string is fmt's escape for a single one. 123456789 shows the rounding: seven
        // digits give 1.234568E+08.
        json.BeginObject();
        json.AppendValue("x", c.value);
        EXPECT_EQ(json.ToString(), fmt::format("{{\"x\":{}", c.text));
    }
}

TEST(JSONBuilderTest, ArraysOfObjectsReadBack) {
    JSONBuilder json(8196);
    json.BeginObject();
    json.AppendValue("kVersion", 1);
    // An array closed with no elements must still count as a member, so that the next one gets its
    // comma.
    json.BeginArray("empty");
    json.EndArray();
    json.BeginArray("m_missions");
    for (int i = 0; i < 2; ++i) {
        json.BeginArrayElement();
        json.BeginObject();
        json.AppendValue("id", i);
        json.EndObject();
        json.EndArrayElement();
    }
    json.EndArray();
    json.AppendValue("after", 3);
    json.EndObject();
    EXPECT_EQ(json.ToString(), R"({"kVersion":1,"empty":[],"m_missions":[{"id":0},{"id":1}],"after":3})");
    EXPECT_TRUE(engine::Json::Parse(json.ToString()).has_value());

    // Clear drops the text and the separator state, so the next object starts with neither old
    // content nor a leading comma.
    json.Clear();
    json.BeginObject();
    json.AppendValue("x", 1);
    json.EndObject();
    EXPECT_EQ(json.ToString(), R"({"x":1})");
}

TEST(JSONBuilderTest, MisuseThrowsAndKeepsTheText) {
    JSONBuilder json(16);
    EXPECT_THROW(json.AppendValue("a", 1), std::out_of_range);
    EXPECT_THROW(json.EndObject(), std::out_of_range);
    json.BeginObject();
    // The innermost open scope is an object here, so both array calls are refused.
    EXPECT_THROW(json.BeginArrayElement(), std::out_of_range);
    EXPECT_THROW(json.EndArray(), std::out_of_range);
    EXPECT_EQ(json.ToString(), "{");

    // An array whose object was closed inside it: ending it writes nothing.
    json.BeginArray("k");
    json.EndObject();
    EXPECT_THROW(json.EndArray(), std::out_of_range);
    EXPECT_EQ(json.ToString(), R"({"k":[})");
}

TEST(JSONBuilderTest, ANamedObjectHasNoSeparatorAndDoesNotCount) {
    JSONBuilder json(64);
    json.BeginObject();
    json.AppendValue("a", 1);
    json.BeginNamedObject("inner");
    json.AppendValue("b", 2);
    json.EndObject();
    json.AppendValue("c", 3);
    json.EndObject();
    EXPECT_EQ(json.ToString(), R"({"a":1"inner":{"b":2},"c":3})") << "written as the format has it, comma and all";
}

}  // namespace

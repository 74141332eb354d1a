// The game's own language files, as baked: each translation must stay in step with the English texts.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace {

/// The marks that the game fills in: every "{...}" and every "#", in order of appearance, sorted, so that a
/// translation may move them but must keep each one.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> marks;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '#') {
            marks.emplace_back("#");
        } else if (text[at] == '{') {
            const size_t end = text.find('}', at);
            marks.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1));
            if (end == std::string::npos) break;
            at = end;
        }
    }
    std::sort(marks.begin(), marks.end());
    return marks;
}

std::optional<engine::Json> ReadStrings(const engine::Resources& resources, const std::string& language) {
    const std::optional<std::string> text = resources.ReadFile("Strings/" + language + ".json");
    if (!text) return std::nullopt;
    return engine::Json::Parse(*text);
}

class TranslationsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TranslationsTest, ParseHoldOnlyEnglishKeysAndKeepEachPlaceholder) {
    const char* folder = std::getenv("RR_CONTENT_DIR");
    if (!folder) GTEST_SKIP() << "no baked content";
    const engine::Resources resources(folder);
    const std::optional<engine::Json> english = ReadStrings(resources, "en");
    if (!english) GTEST_SKIP() << "the strings are not baked";
    ASSERT_TRUE(english->IsObject());

    const std::optional<engine::Json> translated = ReadStrings(resources, GetParam());
    ASSERT_TRUE(translated) << "missing or not JSON";
    ASSERT_TRUE(translated->IsObject());
    size_t shared = 0;
    for (const auto& [key, text] : translated->AsObject()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(text.IsString());
        ASSERT_TRUE(english->Contains(key)) << "not an English key";
        EXPECT_EQ(Placeholders(text.AsString()), Placeholders((*english)[key].AsString()));
        EXPECT_FALSE(text.AsString().empty());
        ++shared;
    }
    EXPECT_GT(shared, english->AsObject().size() / 2) << "most of the game is translated";
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationsTest, ::testing::Values("fr", "de", "es", "pt_br"));

}  // namespace

// The game's own language files, as baked: every language that the game offers has all of the English texts,
// keeps each of their placeholders, and draws every character in each font that a label uses.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/text/LocaleNumber.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/TextLayout.h"
#include "support/TestWorld.h"
#include "ui/localisation/LanguagePopup.h"
#include "ui/localisation/LocalisationManager.h"

namespace {

/// The marks that the game fills in: every "{...}" and every "#", sorted, so that a translation may move them
/// but must keep each one.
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

/// A text for one count's form of a text that the English file has ("Days_few" of "Days"): each language writes
/// the forms that its own grammar needs.
bool IsPluralForm(const engine::Json& english, std::string_view key) {
    for (std::string_view category : {"_zero", "_one", "_two", "_few", "_many"}) {
        if (key.ends_with(category) && english.Contains(key.substr(0, key.size() - category.size()))) return true;
    }
    return false;
}

std::optional<engine::Json> ReadStrings(const engine::Resources& resources, std::string_view language) {
    const std::optional<std::string> text = resources.ReadFile("Strings/" + std::string(language) + ".json");
    if (!text) return std::nullopt;
    return engine::Json::Parse(*text);
}

/// Every font that a baked screen, template or scene gives a label.
std::set<std::string> LabelFonts(const std::string& folder) {
    static const std::regex font(R"re("m_Font"\s*:\s*"([^"]+)")re");
    std::set<std::string> fonts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string text = bytes.str();
        for (std::sregex_iterator at(text.begin(), text.end(), font), end; at != end; ++at) fonts.insert((*at)[1]);
    }
    return fonts;
}

class TranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("RR_CONTENT_DIR")) GTEST_SKIP() << "no baked content";
        english = ReadStrings(world->GetResources(), "en");
        if (!english) GTEST_SKIP() << "the strings are not baked";
        ASSERT_TRUE(english->IsObject());
    }

    test::TestWorld world;
    std::optional<engine::Json> english;
};

TEST_F(TranslationsTest, EveryOfferedLanguageHasEveryTextWithItsPlaceholders) {
    for (std::string_view language : game::LanguagePopup::kLanguages) {
        SCOPED_TRACE(language);
        const std::optional<engine::Json> translated = ReadStrings(world->GetResources(), language);
        ASSERT_TRUE(translated) << "missing or not JSON";
        ASSERT_TRUE(translated->IsObject());
        for (const auto& [key, text] : translated->AsObject()) {
            SCOPED_TRACE(key);
            const bool form = IsPluralForm(*english, key);
            EXPECT_TRUE(english->Contains(key) || form) << "not an English key";
            if (form && !english->Contains(key)) {
                const std::string_view base = std::string_view(key).substr(0, key.rfind('_'));
                EXPECT_EQ(Placeholders(text.AsString()), Placeholders((*english)[base].AsString()));
            }
        }
        for (const auto& [key, text] : english->AsObject()) {
            if (IsPluralForm(*english, key)) continue;  // a form that English needs, not every language
            SCOPED_TRACE(key);
            ASSERT_TRUE(translated->Contains(key)) << "untranslated";
            const engine::Json& translation = (*translated)[key];
            ASSERT_TRUE(translation.IsString());
            EXPECT_FALSE(translation.AsString().empty());
            EXPECT_EQ(Placeholders(translation.AsString()), Placeholders(text.AsString()));
        }
    }
}

TEST_F(TranslationsTest, EveryFontOfALabelDrawsEveryCharacterOfEveryLanguage) {
    const std::set<std::string> fonts = LabelFonts(world->GetResources().ContentFolder());
    ASSERT_FALSE(fonts.empty());
    for (const std::string& path : fonts) {
        SCOPED_TRACE(path);
        const std::shared_ptr<engine::Font> font = world->GetResources().Load<engine::Font>(path);
        ASSERT_TRUE(font);
        for (std::string_view language : game::LanguagePopup::kLanguages) {
            const std::optional<engine::Json> strings = ReadStrings(world->GetResources(), language);
            if (!strings || !strings->IsObject()) continue;  // the test above reports it
            // Every text, and the separators of the numbers that the language's texts show.
            std::vector<std::string> texts{
                engine::LocaleNumber::Grouped(game::LocalisationManager::LocaleOf(language), -1234567)};
            for (const auto& [key, text] : strings->AsObject()) {
                if (text.IsString()) texts.push_back(text.AsString());
            }
            std::set<char32_t> missing;
            for (const std::string& text : texts) {
                for (char32_t character : engine::DecodeUtf8(text)) {
                    if (character < 0x20 || engine::TextLayout::IsZeroWidth(character) ||
                        engine::TextLayout::IsBreakingSpace(character)) {
                        continue;
                    }
                    if (!font->FontFor(character).HasGlyph(character)) missing.insert(character);
                }
            }
            EXPECT_TRUE(missing.empty()) << language << " lacks "
                                         << engine::EncodeUtf8(std::u32string(missing.begin(), missing.end()));
        }
    }
}

// Thai writes no space between the words of a phrase, and its letters lie below the scripts that may break between
// any two characters: without a zero-width space between its words a long Thai text could only shrink.
TEST_F(TranslationsTest, ThaiTextsMayBreakBetweenTheirWords) {
    const std::optional<engine::Json> thai = ReadStrings(world->GetResources(), "th");
    ASSERT_TRUE(thai && thai->IsObject());
    constexpr size_t kLongestWord = 20;
    for (const auto& [key, text] : thai->AsObject()) {
        if (key == "LetterList" || !text.IsString()) continue;
        size_t run = 0;
        for (char32_t character : engine::DecodeUtf8(text.AsString())) {
            run = character >= 0x0E00 && character <= 0x0E7F ? run + 1 : 0;
            EXPECT_LE(run, kLongestWord) << key << " has no place to break in " << text.AsString();
            if (run > kLongestWord) break;
        }
    }
}

// French sets "!", "?", ":", ";" and "»" after a narrow no-break space and "«" before one, so a mark never starts
// a line on its own nor a quote ends one; a plain space there would let the wrap break at it.
TEST_F(TranslationsTest, FrenchMarksStayOnTheLineOfTheirWords) {
    const std::optional<engine::Json> french = ReadStrings(world->GetResources(), "fr");
    ASSERT_TRUE(french && french->IsObject());
    static const std::regex placeholder(R"(\{[^}]*\})");
    const auto isMark = [](char32_t c) { return c == U'!' || c == U'?' || c == U':' || c == U';' || c == U'»'; };
    const auto isNoBreakSpace = [](char32_t c) { return c == U'\u202F' || c == U'\u00A0'; };
    for (const auto& [key, text] : french->AsObject()) {
        if (key == "LetterList" || !text.IsString()) continue;
        // "{0:n0}" is the game's, not French.
        const std::u32string characters = engine::DecodeUtf8(std::regex_replace(text.AsString(), placeholder, "0"));
        for (size_t at = 0; at < characters.size(); ++at) {
            bool spaced = true;
            // "?!" takes one space, before the first.
            if (isMark(characters[at])) {
                spaced = at > 0 && (isNoBreakSpace(characters[at - 1]) || isMark(characters[at - 1]));
            }
            if (characters[at] == U'«') spaced = at + 1 < characters.size() && isNoBreakSpace(characters[at + 1]);
            EXPECT_TRUE(spaced) << key << " sets a mark without a no-break space: " << text.AsString();
            if (!spaced) break;
        }
    }
}

// A Korean particle takes one form after a final consonant and another after a vowel (이/가, 을/를, 으로/로), so
// it cannot follow a name that the game fills in. A text that writes both, as "{0}이(가)", reads as a form to fill
// in: it must be worded so that no particle hangs on the name.
TEST_F(TranslationsTest, KoreanTextsHangNoParticleOnAFilledInName) {
    const std::optional<engine::Json> korean = ReadStrings(world->GetResources(), "ko");
    ASSERT_TRUE(korean && korean->IsObject());
    const auto isSyllable = [](char32_t character) { return character >= 0xAC00 && character <= 0xD7A3; };
    for (const auto& [key, text] : korean->AsObject()) {
        if (!text.IsString()) continue;
        const std::u32string characters = engine::DecodeUtf8(text.AsString());
        for (size_t open = characters.find(U'('); open != std::u32string::npos;
             open = characters.find(U'(', open + 1)) {
            const bool bothForms =
                open + 2 < characters.size() && isSyllable(characters[open + 1]) && characters[open + 2] == U')';
            EXPECT_FALSE(bothForms) << key << " writes both forms of a particle: " << text.AsString();
        }
    }
}

}  // namespace

/*
 * Checks how the game picks a language, loads its JSON texts and answers lookups, plurals,
 * formatted messages, numbers and font sizes from them. The fixture writes a small Strings folder,
 * and each Start builds a fresh world on it with a chosen device locale and, if given, a stored
 * language. Init then settles the language and loads its texts. Many checks turn on one chain: the
 * language's own text, then the English one, then a MISSING TEXT marker.
 */
#include "ui/localisation/LocalisationManager.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/platform/PlatformServices.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Label.h"
#include "support/TestWorld.h"
#include "ui/localisation/UILocalisation.h"

namespace {

using game::LanguageEnum;
using game::LocalisationEnum;
using game::LocalisationManager;

// Coins is the plural partner of Coin, Broken asks for argument 1 where the test passes only
// argument 0, and Count is a bare number instead of a string.
constexpr const char* kEnglish = R"({"Language": "Language", "Coin": "Coin", "Coins": "Coins",
    "CoinsCollected": "You collected {0} coins", "Broken": "Broken {1}", "Count": 3})";
constexpr const char* kGerman = R"({"Language": "Sprache", "CoinsCollected": "Du hast {1} Münzen gesammelt"})";

/// A content folder with language files, and a world whose device reports a locale.
class LocalisationManagerTest : public ::testing::Test {
protected:
    LocalisationManagerTest() {
        std::filesystem::create_directories(m_Folder / "Strings");
        Write("en", kEnglish);
        Write("de", kGerman);
        Write("fr", R"({"Language": )");  // cut short
        Write("it", R"(["Lingua"])");     // not an object
    }
    ~LocalisationManagerTest() override {
        m_World.reset();
        std::filesystem::remove_all(m_Folder);
    }

    // The stream is a temporary, so the file is flushed and closed before Write returns, and a
    // manager started next reads the whole text. An existing file of that name is replaced.
    void Write(const std::string& code, const char* text) {
        std::ofstream(m_Folder / "Strings" / (code + ".json")) << text;
    }

    /// A new world whose device has `locale`, with a manager that has not been started.
    LocalisationManager& Start(const std::string& locale, std::optional<std::string> stored = std::nullopt) {
        test::TestWorld::Options options;
        options.contentFolder = m_Folder.string();
        // Destroys the previous world before building the new one, so a reference taken from an
        // earlier Start must not be used again.
        m_World.emplace(options);
        (*m_World)->GetPlatform().device.languageCode = locale;
        // Set before the manager exists, so Init finds the choice as if an earlier session had
        // saved it. Without it the device locale decides.
        if (stored) Settings().SetText(LocalisationManager::kLanguageSettingKey, *stored);
        return m_World->Make<LocalisationManager>("Localisation");
    }
    engine::Settings& Settings() { return (*m_World)->GetSettings(); }

    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path m_Folder =
        std::filesystem::temp_directory_path() / ("rr-localisation-" + std::to_string(::getpid()));
    std::optional<test::TestWorld> m_World;
};

// pt_BR and pt both give pt_br but pt_PT gives pt, so the region cannot simply be cut off. zh_HK
// gets English rather than one of the two Chinese files, and PT_br shows that the match is
// case-sensitive.
TEST(LocalisationLanguage, TheDeviceLocaleThenItsLanguageChooseTheFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt_PT", "pt"}, {"pt_BR", "pt_br"}, {"pt", "pt_br"}, {"zh_CN", "zh_cn"}, {"zh-Hant", "zh_tw"},
        {"zh_HK", "en"}, {"de_DE", "de"},    {"de", "de"},    {"nb_NO", "no"},    {"cs_CZ", "cs"},
        {"en_GB", "en"}, {"", "en"},         {"PT_br", "en"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LocalisationManager::LanguageForDevice(locale), language) << locale;
    }
}

// Pins the numbers as well as the names: an enumerator inserted before Language would move it off
// 470 and fail here. A value past _MAX, such as 1196, has no name and reads as its digits.
TEST(LocalisationLanguage, EnumValuesAreNamedAsTheirKeys) {
    EXPECT_EQ(engine::EnumToString(static_cast<LocalisationEnum>(0)), "_Platform");
    EXPECT_EQ(engine::EnumToString(static_cast<LocalisationEnum>(470)), "Language");
    EXPECT_EQ(engine::EnumToString(LocalisationEnum::Language), "Language");
    EXPECT_EQ(engine::EnumToString(static_cast<LocalisationEnum>(1195)), "_MAX");
    EXPECT_EQ(engine::EnumToString(static_cast<LocalisationEnum>(1196)), "1196");
    EXPECT_EQ(engine::EnumFromString<LocalisationEnum>("None"), LocalisationEnum::None);
    EXPECT_EQ(engine::EnumToString(LanguageEnum::pt_br), "pt_br");
    EXPECT_EQ(engine::EnumToString(LanguageEnum::Gibberish), "Gibberish");
}

TEST_F(LocalisationManagerTest, AFirstStartStoresTheDeviceLanguageAndLaterStartsKeepIt) {
    Start("de_AT").Init();
    EXPECT_EQ(Settings().GetText("GameLanguage"), "de");

    LocalisationManager& manager = Start("fr_FR", "de");
    manager.Init();
    EXPECT_EQ(manager.CurrentLanguage(), "de");
    EXPECT_EQ(manager.GetLocalisation("Language"), "Sprache");
    EXPECT_EQ(Settings().GetText("GameLanguage"), "de");
}

// Three ways to be unusable: cs has no file, fr stops in the middle of its JSON, and the file for
// it holds an array instead of an object.
TEST_F(LocalisationManagerTest, ALanguageWithoutAUsableFileFallsBackToEnglish) {
    for (const char* language : {"cs", "fr", "it"}) {
        SCOPED_TRACE(language);
        LocalisationManager& manager = Start("en_US", language);
        int loads = 0;
        manager.SetLoadLanguageCallback([&loads] { ++loads; });
        manager.Init();
        EXPECT_EQ(manager.CurrentLanguage(), "en");
        EXPECT_EQ(manager.GetLocalisation(LocalisationEnum::Language), "Language");
        EXPECT_EQ(loads, 2);  // one for the language asked for, one for the fallback
        EXPECT_EQ(Settings().GetText("GameLanguage"), language);  // the choice itself is kept
    }
    // m_World still holds the last pass of the loop, the Italian one, so only that pass's log can
    // be read here.
    EXPECT_TRUE(m_World->Log().Contains(engine::LogLevel::Error, "Strings/it.json is not a JSON object"));
    EXPECT_EQ(m_World->Get().GetResources().Damage(), "") << "English stands in: the game plays on";
}

// With the English texts damaged no screen has a word to show: the game stops and names the file, as for any
// other damaged file of its own.
TEST_F(LocalisationManagerTest, DamagedEnglishTextsStopTheGame) {
    std::ofstream(m_Folder / "Strings" / "en.json", std::ios::trunc) << "{\"Language\": \"Lang";
    LocalisationManager& manager = Start("en_US", "en");
    manager.Init();
    EXPECT_NE(m_World->Get().GetResources().Damage().find("Strings/en.json"), std::string::npos);
}

TEST_F(LocalisationManagerTest, WithoutAnyFileEveryTextIsMissing) {
    std::filesystem::remove(m_Folder / "Strings" / "en.json");
    // sv has no file and English is gone, so nothing can be loaded. The German file of the
    // device's locale is still there but does not stand in.
    LocalisationManager& manager = Start("de_DE", "sv");
    EXPECT_EQ(manager.GetLocalisation("Language"), "MISSING TEXT - Language");  // before Init too
    manager.Init();
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_FALSE(manager.HasLocalisation("Language"));
    EXPECT_EQ(manager.GetLocalisation("Language"), "MISSING TEXT - Language");
}

TEST_F(LocalisationManagerTest, LookupsByKeyPluralAndDebugBrackets) {
    LocalisationManager& manager = Start("en_GB");
    manager.Init();
    EXPECT_EQ(manager.GetLocalisation("Coin"), "Coin");
    EXPECT_EQ(manager.GetLocalisation("coin"), "MISSING TEXT - coin");  // keys are case-sensitive
    EXPECT_EQ(manager.GetLocalisation("Count"), "3");                   // a number keeps its text form
    // A count of 1 reads Coin itself; 0 and -1 both read Coins.
    EXPECT_EQ(manager.GetLocalisationPlural("Coin", 1), "Coin");
    EXPECT_EQ(manager.GetLocalisationPlural("Coin", 0), "Coins");
    EXPECT_EQ(manager.GetLocalisationPlural("Coin", -1), "Coins");

    manager.m_Debug = true;
    EXPECT_EQ(manager.GetLocalisation("Coin"), "[Coin]");
    EXPECT_EQ(manager.GetLocalisation("Gem"), "MISSING TEXT - Gem");
}

// Each language writes the forms that its grammar needs; the key itself holds the general plural.
TEST_F(LocalisationManagerTest, ACountPicksTheFormThatTheLanguageGivesIt) {
    Write("en", R"({"Days": "{0} days", "Days_one": "{0} day", "Jump": "Jump {0} times"})");
    // No Days_many is written, so counts that take neither special form use Days: 21 reads
    // Days_one and 22 reads Days_few, but 5 and 11 read Days.
    Write("ru", R"({"Days": "{0} дней", "Days_one": "{0} день", "Days_few": "{0} дня"})");
    Write("us", R"({"Days": "{0} days", "Days_one": "{0} day"})");
    // Japanese writes only Days, so a count of 1 reads that rather than borrowing Days_one from
    // English.
    Write("ja", R"({"Days": "{0}日"})");
    // French counts 0 as singular, so 0 reads Days_one here while English 0 reads Days.
    Write("fr", R"({"Days": "{0} jours", "Days_one": "{0} jour"})");
    const struct {
        const char* language;
        int64_t count;
        const char* text;
    } cases[] = {
        {"en", 1, "1 day"}, {"en", 0, "0 days"}, {"en", 21, "21 days"}, {"us", 1, "1 day"},   {"ru", 1, "1 день"},
        {"ru", 3, "3 дня"}, {"ru", 5, "5 дней"}, {"ru", 11, "11 дней"}, {"ru", 22, "22 дня"}, {"ru", 21, "21 день"},
        {"ja", 1, "1日"},   {"fr", 0, "0 jour"}, {"fr", 2, "2 jours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LocalisationManager& manager = Start("en_GB", c.language);
        manager.Init();
        EXPECT_EQ(manager.FormatCount("Days", c.count), c.text) << c.count;
    }
    LocalisationManager& russian = Start("en_GB", "ru");
    russian.Init();
    EXPECT_EQ(russian.PluralKey("Jump", 1), "Jump") << "English's singular is not Russian's";
}

TEST_F(LocalisationManagerTest, NumbersAreGroupedAsTheLoadedLanguageWritesThem) {
    // Runs before this test's first Start, so the static call has no manager to ask and groups in
    // the English way.
    EXPECT_EQ(LocalisationManager::Number(48500), "48,500") << "before the game has a manager";
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"en", "48,500"},      {"us", "48,500"},      {"de", "48.500"},    {"pt_br", "48.500"},
        {"fr", "48\u202f500"}, {"no", "48\u00a0500"}, {"zh_cn", "48,500"}, {"th", "48,500"},
    };
    for (const auto& c : cases) {
        // Each language needs a readable file here: without one Init would fall back to English,
        // and pt_br would then give 48,500 instead of 48.500.
        Write(c.language, R"({"Language": "-"})");
        LocalisationManager& manager = Start("en_GB", c.language);
        manager.Init();
        EXPECT_EQ(manager.FormatNumber(48500), c.text) << c.language;
        EXPECT_EQ(LocalisationManager::Number(48500), c.text) << c.language;
    }
    LocalisationManager& unstarted = Start("en_GB");
    EXPECT_EQ(unstarted.FormatNumber(1500), "1,500") << "no language is loaded yet";
}

TEST_F(LocalisationManagerTest, AKeyThatTheLanguageLacksReadsEnglish) {
    LocalisationManager& german = Start("de_DE");
    german.Init();
    EXPECT_EQ(german.GetLocalisation("Language"), "Sprache");
    EXPECT_EQ(german.GetLocalisation("Coin"), "Coin");
    EXPECT_TRUE(german.HasLocalisation("Coin"));
    EXPECT_EQ(german.GetLocalisationPlural("Coin", 2), "Coins");
    EXPECT_EQ(german.GetLocalisation("Gem"), "MISSING TEXT - Gem");  // in no file at all
    EXPECT_FALSE(german.HasLocalisation("Gem"));

    german.m_Debug = true;
    EXPECT_EQ(german.GetLocalisation("Coin"), "[Coin]");
}

TEST_F(LocalisationManagerTest, ABrokenPlaceholderLogsAndFallsBackToEnglish) {
    LocalisationManager& german = Start("de_DE");
    german.Init();
    // The single argument has index 0, so {1} in the German text cannot be filled. The whole
    // English text is formatted instead, and the logged error names the language and the key.
    EXPECT_EQ(german.FormatLocalisation("CoinsCollected", 12), "You collected 12 coins");
    EXPECT_TRUE(m_World->Log().Contains(engine::LogLevel::Error, "the de text of CoinsCollected"));

    LocalisationManager& english = Start("en_GB");
    english.Init();
    EXPECT_EQ(english.FormatLocalisation("CoinsCollected", 7), "You collected 7 coins");
    EXPECT_EQ(english.FormatLocalisation("Broken", 7), "Broken {1}");  // nothing to fall back to
    EXPECT_EQ(english.FormatLocalisation(LocalisationEnum::Language, 7), "Language");
}

TEST_F(LocalisationManagerTest, AForcedLanguageScalesFontsHalfToEven) {
    LocalisationManager& manager = Start("en_GB");
    manager.m_FontScaleOverrides = {{1.5f, LanguageEnum::ja, ""}};
    manager.Init();
    EXPECT_EQ(manager.GetScaledFontSize(21), 21);  // nothing forces Japanese

    manager.ForceLanguage("ja");
    manager.Init();
    EXPECT_FLOAT_EQ(manager.FontScale(), 1.5f);
    // 21 * 1.5 = 31.5 and 23 * 1.5 = 34.5 both lie halfway. Each goes to its even neighbour, 32
    // and 34, where rounding halves up would give 35 for the second.
    EXPECT_EQ(manager.GetScaledFontSize(21), 32);  // 31.5
    EXPECT_EQ(manager.GetScaledFontSize(23), 34);  // 34.5
}

TEST_F(LocalisationManagerTest, ALocalisedLabelTakesItsTextEachTimeItIsEnabled) {
    LocalisationManager& manager = Start("de_DE");
    manager.Init();
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Title");
    engine::Label& label = *object->AddComponent<engine::Label>();
    auto& localised = *object->AddComponent<game::UILocalisation>();
    localised.m_Id = "Language";
    // The id was set after the component was added, so the object is switched off and on to make
    // the component read it and fill the label.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(label.GetText(), "Sprache");

    localised.SetID("Nowhere");
    EXPECT_EQ(label.GetText(), "MISSING TEXT - Nowhere");

    // Makes the component leave the label alone, so the text set by hand survives the next
    // enabling.
    localised.m_notLocalised = true;
    label.SetText("Own");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(label.GetText(), "Own");
}

}  // namespace

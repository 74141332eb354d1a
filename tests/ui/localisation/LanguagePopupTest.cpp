/*
 * Drives the language list from its opening to the stored pick, and checks that the English
 * strings hold the keys these screens use. Opening the popup fills its table from a row template;
 * running a row's button writes the language code to the settings, closes the list and brings up
 * the message box. The manager takes up a stored code only when Init() runs, so a second Init()
 * stands for the next start. The last test needs no scene and reads the string file directly.
 */
#include "ui/localisation/LanguagePopup.h"

#include <string>
#include <utility>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Table.h"
#include "ui/UIFixture.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"

namespace {

using game::LanguagePopup;
using game::LocalisationManager;

/// The language list over the main menu, with its row template, the message box and the game's strings.
class LanguagePopupTest : public test::UIFixture {
protected:
    LanguagePopupTest() {
        localisation = &*engine::SceneObject::Create("Localisation", scene)->AddComponent<LocalisationManager>();
        // Init() reads this setting, so it has to be written first for every test to begin in
        // English.
        world->GetSettings().SetText("GameLanguage", "en");
        localisation->Init();

        auto holder = engine::SceneObject::Create("Language Screen", root);
        engine::Ref<engine::SceneObject> panel = MakePanel("Language", 10, holder);
        popup = &*holder->AddComponent<LanguagePopup>();
        popup->m_Popup = true;
        popup->m_table = engine::SceneObject::Create("Table", panel)->AddComponent<engine::Table>();
        // The template has no parent, so it is not among the table's children and never counts as
        // a row. The tests reach a row's label and button by searching its children, so both must
        // stay beneath it.
        rowTemplate = engine::SceneObject::Create("Row");
        engine::SceneObject::Create("Name", rowTemplate)->AddComponent<engine::Label>();
        MakeButton("Pick", rowTemplate, {});
        popup->m_languageRowTemplate = rowTemplate;

        auto boxHolder = engine::SceneObject::Create("Message Screen", root);
        engine::Ref<engine::SceneObject> boxPanel = MakePanel("Message", 20, boxHolder);
        boxHolder->AddComponent<game::Message>()->m_Popup = true;
        // The message box is handed neither label, so their names and their place under its panel
        // matter.
        title = &*engine::SceneObject::Create("ManagedLabel MessageTitle", boxPanel)->AddComponent<engine::Label>();
        engine::SceneObject::Create("ManagedLabel MessageMessage", boxPanel)->AddComponent<engine::Label>();

        menu = &MakeScreen("MainMenu");
        CreateManager();
        world.Step();
        menu->ShowMenu();
        world.Step();
    }

    // The index is not checked: it must be below the number of rows now in the table.
    engine::SceneObject* Row(size_t index) const { return popup->m_table->GetSceneObject().GetChildren()[index]; }
    std::string RowText(size_t index) const { return Row(index)->FindComponentInChildren<engine::Label>()->GetText(); }

    LocalisationManager* localisation = nullptr;
    LanguagePopup* popup = nullptr;
    engine::Ref<engine::SceneObject> rowTemplate;
    engine::Label* title = nullptr;
    test::NamedScreen* menu = nullptr;
};

TEST_F(LanguagePopupTest, ListsEveryOfferedLanguageAndStoresThePickForTheNextStart) {
    popup->ShowMenu();
    world.Step(2);
    // A reference to the table's own list of children, so after the second ShowMenu() it shows the
    // rebuilt rows.
    auto& rows = popup->m_table->GetSceneObject().GetChildren();
    ASSERT_EQ(rows.size(), LanguagePopup::kLanguages.size());
    // The rows run backwards through kLanguages: the last code is at row 0 and the first, "en", at
    // the bottom.
    EXPECT_EQ(RowText(0), localisation->GetLocalisation("Language_th")) << "built from the last code";
    EXPECT_EQ(RowText(rows.size() - 1), localisation->GetLocalisation("Language_en"));

    // Opened again while still open, the list must replace its rows and not add a second set.
    popup->ShowMenu();
    world.Step(2);
    EXPECT_EQ(popup->m_table->GetSceneObject().GetChildren().size(), LanguagePopup::kLanguages.size())
        << "the old rows are gone";

    // Code i stands at row size - 1 - i; with ten languages, "de" at index 4 would be row 5. The
    // assertion below stops the test if the order of the list changes.
    const size_t german = rows.size() - 1 - 4;  // "de" is fifth in the list
    ASSERT_EQ(RowText(german), localisation->GetLocalisation("Language_de"));
    auto* pick = Row(german)->FindComponentInChildren<engine::Button>();
    // Runs the button's actions directly, with the button as the component passed along, so no
    // touch or layout is involved.
    engine::BoundAction::Run(pick->onClick, engine::Ref<engine::Component>(pick));
    EXPECT_FALSE(Shows("Language"));
    EXPECT_TRUE(Shows("Message"));
    EXPECT_EQ(title->GetText(), localisation->GetLocalisation("Language"));
    EXPECT_EQ(world->GetSettings().GetText("GameLanguage"), "de");
    EXPECT_EQ(localisation->CurrentLanguage(), "en") << "the texts change at the next start";
}

TEST_F(LanguagePopupTest, EachTranslatedLanguageCanBePickedAndSpeaksFromTheNextStart) {
    // The English text for this key is the word itself, so any other answer means that the strings
    // were not loaded.
    if (localisation->GetLocalisation("Language") != "Language") GTEST_SKIP() << "the strings are not baked";
    // Each code with its own word for the key "Language". Spanish and Brazilian Portuguese share
    // theirs, so only the check of CurrentLanguage() tells those two apart.
    const std::pair<const char*, const char*> kPicks[] = {
        {"fr", "Langue"}, {"de", "Sprache"}, {"es", "Idioma"}, {"pt_br", "Idioma"}};
    for (const auto& [code, title] : kPicks) {
        SCOPED_TRACE(code);
        // The pass before left its own language in force, so each one goes back to English before
        // the list is built.
        world->GetSettings().SetText("GameLanguage", "en");
        localisation->Init();
        popup->ShowMenu();
        world.Step(2);
        // Looked up in the same language as the rows were built in, since the row is found by
        // comparing the two texts.
        const std::string name = localisation->GetLocalisation("Language_" + std::string(code));
        engine::Button* pick = nullptr;
        for (engine::SceneObject* row : popup->m_table->GetSceneObject().GetChildren()) {
            if (row->FindComponentInChildren<engine::Label>()->GetText() == name) {
                pick = row->FindComponentInChildren<engine::Button>();
            }
        }
        // Stops here when no row matched, because the next line dereferences the button.
        ASSERT_NE(pick, nullptr) << name << " is not offered";
        engine::BoundAction::Run(pick->onClick, engine::Ref<engine::Component>(pick));
        world.Step();
        EXPECT_EQ(world->GetSettings().GetText("GameLanguage"), code);

        localisation->Init();  // as the next start does
        EXPECT_EQ(localisation->CurrentLanguage(), code);
        EXPECT_EQ(localisation->GetLocalisation("Language"), title);
        // A language's name is written in that language, so it reads the same under each of the
        // four.
        EXPECT_EQ(localisation->GetLocalisation("Language_de"), "Deutsch");
        // The pick left the message box open; it is closed so that the next pass can open the list
        // without it.
        if (game::Message* box = game::Message::Instance().Get()) box->HideMenu();
        world.Step();
    }
}

TEST(EnglishStrings, HoldEveryKeyThatTheseScreensName) {
    const char* folder = std::getenv("RR_CONTENT_DIR");
    if (!folder) GTEST_SKIP() << "no baked content";
    engine::Resources resources(folder);
    const std::optional<std::string> text = resources.ReadFile("Strings/en.json");
    if (!text) GTEST_SKIP() << "the strings are not baked";
    const std::optional<engine::Json> english = engine::Json::Parse(*text);
    // Must hold before the loops below, which dereference the parsed value.
    ASSERT_TRUE(english && english->IsObject());
    // A code added to kLanguages needs its "Language_" text in the English strings too, or this
    // fails and names the code.
    for (std::string_view code : LanguagePopup::kLanguages) {
        EXPECT_TRUE(english->Contains("Language_" + std::string(code))) << code;
    }
    // Besides the language list's: texts that the game's code names, which no screen's content lists.
    for (const char* key :
         {"Language", "Language_Reset", "OfflineMsgTitle", "NeedConnection", "LetterList", "Toast_TokenUnlocked"}) {
        EXPECT_TRUE(english->Contains(key)) << key;
    }
}

}  // namespace

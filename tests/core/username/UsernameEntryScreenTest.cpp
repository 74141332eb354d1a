// The user-name entry as the game scene lays it out, typed into and confirmed by taps.
#include <gtest/gtest.h>

#include "core/username/UsernameEntryPage.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UISystem.h"
#include "support/GameScreens.h"

namespace {

using game::UsernameEntryPage;

class UsernameEntryScreenTest : public test::GameScreens {
protected:
    // TypeText names no field, so the tap must come first to choose the one that takes the text.
    // The step then lets a frame run before the caller reads the value.
    void TypeInto(std::string_view input, std::string_view text) {
        Tap(input);
        engine::UISystem::Of(*world).TypeText(text);
        world.Step();
    }
};

TEST_F(UsernameEntryScreenTest, TheNameIsTypedFilteredCheckedAndSent) {
    EnterMenu();
    UsernameEntryPage* page = UsernameEntryPage::Instance().Get();
    ASSERT_NE(page, nullptr);
    std::vector<bool> answers;
    // The answers are collected rather than counted, so the test can show that the banned name has
    // produced none by the time its message is closed.
    page->ShowMenu([&answers](bool accepted) { answers.push_back(accepted); });
    world.Step(2);
    ASSERT_TRUE(Shows("EnterNameInternal"));
    EXPECT_EQ(TextOf("Title"), game::LocalisationManager::Instance()->FormatLocalisation(
                                   "Enter_Prefix", game::LocalisationManager::Text("Username")));

    TypeInto("Name", "Crap!");
    EXPECT_EQ(page->m_InputText->GetValue(), "Crap") << "punctuation is refused as it is typed";
    Shoot("enter-name");
    Tap("Confirm");
    ASSERT_TRUE(Shows("Message"));
    EXPECT_EQ(TextOf("ManagedLabel MessageTitle"), game::LocalisationManager::Text("BannedWordTittle"));
    Shoot("enter-name-banned");
    Tap("Tick");
    EXPECT_TRUE(Shows("EnterNameInternal")) << "the page stays for another name";
    EXPECT_TRUE(answers.empty());

    // The refused name is still in the field, so it is emptied before the next one is typed.
    page->m_InputText->SetValue("");
    TypeInto("Name", "Zoë Runner");
    Tap("Confirm");
    // The test goes no further than the log line for the request; it does not wait for a reply
    // before closing the page.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "Sending rename request"));

    Tap("Close");
    EXPECT_FALSE(Shows("EnterNameInternal"));
}

}  // namespace

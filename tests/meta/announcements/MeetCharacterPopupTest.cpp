/*
 * Checks when the popup becomes ready to show, by counting main menu visits in the save store. Ten
 * counted visits or a test message make it ready, and showing it clears both. Whether a visit
 * counts depends on the popup's character: a locked one leaves the count alone, and the selected
 * one sets it back to zero.
 */
#include "meta/announcements/MeetCharacterPopup.h"

#include "core/invoke/ExtensionMethods.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "run/characters/CharacterManager.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "ui/UIFixture.h"

namespace {

using game::MeetCharacterPopup;
using Avatar = game::CharacterManager::eAvatar;
using namespace test::catalogue;

/// The popup on its panel, over a store whose character front offers Vrok and Ferraz; the selected character is
/// Vrok's (index 0).
class MeetCharacterPopupTest : public test::UIFixture {
protected:
    MeetCharacterPopupTest() {
        auto holder = engine::SceneObject::Create("Meet Character Screen", root);
        MakePanel("MeetCharacter", 10, holder);
        popup = holder->AddComponent<MeetCharacterPopup>().Get();
        popup->m_Popup = true;
        CreateManager();
        store.InitStore(std::vector<FrontPtr>{
            Front("Character", {Item(490, "Character00", Coins(0), {}), Item(491, "Character01", Coins(0), {}),
                                Item(492, "Character02", Coins(0), {})})});
        // Neither locked nor the selected character, so visits count unless a test picks another.
        popup->m_Character.characterId = Avatar::Ferraz;
        world.Step();
    }

    // An absent key reads as 0, just like a stored 0; a test that must tell them apart asks
    // SaveStore::Has.
    static int32_t Count() {
        int32_t count = 0;
        game::SaveStore::Get(MeetCharacterPopup::TRIGGER_COUNT, count);
        return count;
    }
    void Visits(int count) {
        for (int visit = 0; visit < count; ++visit) popup->OnMainMenuVisit();
    }

    // Members are initialised before the constructor's body runs, so the user, store and character
    // manager already exist when the body fills the store.
    game::User& user = world.Make<game::User>();
    game::StoreManager& store = world.Make<game::StoreManager>();
    game::CharacterManager& characters = world.Make<game::CharacterManager>();
    MeetCharacterPopup* popup = nullptr;
};

TEST_F(MeetCharacterPopupTest, TheTenthCountedVisitMakesItReadyAndShowingStartsTheCountAgain) {
    Visits(9);
    EXPECT_EQ(Count(), 9);
    EXPECT_FALSE(popup->ReadyToDisplayMessage());
    Visits(1);
    EXPECT_TRUE(popup->ReadyToDisplayMessage());

    popup->ShowMenu();
    EXPECT_EQ(Count(), 0);
    // Showing only schedules the dressing. No frame is stepped before HideMenu, so the call is
    // still waiting and hiding has to cancel it.
    EXPECT_TRUE(game::ExtensionMethods::CheckInvokeBK(*popup, "SetupCharacterForPopup"));
    popup->HideMenu();  // within half a second: the character is never dressed
    EXPECT_FALSE(game::ExtensionMethods::CheckInvokeBK(*popup, "SetupCharacterForPopup"));
}

TEST_F(MeetCharacterPopupTest, ASelectedCharacterResetsTheCountAndALockedOneIsNeverCounted) {
    popup->m_Character.characterId = Avatar::MonkeyKing;  // locked until item 492 is owned
    Visits(3);
    EXPECT_FALSE(game::SaveStore::Has(MeetCharacterPopup::TRIGGER_COUNT));
    EXPECT_FALSE(popup->ReadyToDisplayMessage());
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Log, "[MeetCharacter]Character:MonkeyKing not unlocked/enabled"));

    user.Purchase(490);
    popup->m_Character.characterId = Avatar::Vrok;  // the selected character
    // Above the ten visits needed, so only the character being selected can make the popup not
    // ready.
    game::SaveStore::Set(MeetCharacterPopup::TRIGGER_COUNT, 12);
    // The question itself changes state: asking resets the saved count from 12 to 0.
    EXPECT_FALSE(popup->ReadyToDisplayMessage());
    EXPECT_EQ(Count(), 0);
    Visits(2);
    EXPECT_EQ(Count(), 0);
}

TEST_F(MeetCharacterPopupTest, TheTestMessageShowsItWhateverTheCount) {
    std::any data = 5;
    popup->OnTestMessage(data);
    // The handler empties the caller's value, which it receives by reference.
    EXPECT_FALSE(data.has_value());
    EXPECT_TRUE(popup->ReadyToDisplayMessage());
    popup->ShowMenu();
    popup->HideMenu();
    EXPECT_FALSE(popup->ReadyToDisplayMessage()) << "showing clears the forced show";
}

}  // namespace

/*
 * Puts the revive offer that follows a death through its gem price, its countdown, its video and
 * the popup that sells missing gems. The fixture builds both screens under the UI root beside a
 * real user and store. A test calls Reset to stand for a new run, then Die to bring the offer up,
 * and calls the revive methods directly instead of tapping. Results are read back from the stored
 * gem balance, the cost label and the screen's public timer and price fields. Calling Die again
 * without a Reset means a further death in the same run.
 */
#include "store/saveme/SaveMeScreen.h"

#include "core/save/User.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "meta/missions/MissionManager.h"
#include "run/flow/GameController.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "store/saveme/SaveMeGemsPopup.h"
#include "ui/UIFixture.h"

namespace {

using game::SaveMeGemsPopup;
using game::SaveMeScreen;
using game::StoreManager;
using namespace test::catalogue;

class SaveMeScreenTest : public test::UIFixture {
protected:
    // The user and store are made by their member initialisers before this body runs, so the
    // balance can be written at once.
    SaveMeScreenTest() {
        user.SetSetting(StoreManager::kGemsKey, 0);
        saveMe = &Screen<SaveMeScreen>(SaveMeScreen::kScreenName);
        auto gems = engine::SceneObject::Create("Gems", PanelObject(SaveMeScreen::kScreenName));
        saveMe->m_GemsButton = gems;
        // The screen is given only the button; the label sits beneath it under the name constant,
        // and the tests read the price from it.
        cost = engine::SceneObject::Create(SaveMeScreen::kGemsCostLabel, gems)->AddComponent<engine::Label>().Get();
        popup = &Screen<SaveMeGemsPopup>(SaveMeGemsPopup::kScreenName);
        popup->m_Popup = true;
        CreateManager();
        world.Step();
    }

    // The component goes on a holder object named after the screen plus " Screen", with the panel
    // as a child of that holder.
    template <class S>
    S& Screen(std::string_view name) {
        auto holder = engine::SceneObject::Create(fmt::format("{} Screen", name), root);
        MakePanel(name, 0, holder);
        return *holder->AddComponent<S>();
    }
    // Walks the holder and panel names that Screen builds, and dereferences the holder unchecked,
    // so Screen must have run for this name first.
    engine::Ref<engine::SceneObject> PanelObject(std::string_view name) {
        return engine::Ref<engine::SceneObject>(root->Find(fmt::format("{} Screen", name))->Find(name));
    }
    int32_t Gems() {
        int32_t value = 0;
        user.GetSetting(StoreManager::kGemsKey, value);
        return value;
    }
    /// A death: the screen shows, and a frame later the countdown runs.
    void Die() {
        saveMe->ShowMenu();
        world.Step(2);
    }

    // Declared before the store because members are built in this order, so the user exists when
    // the store is made.
    game::User& user = world.Make<game::User>();
    StoreManager& store = world.Make<StoreManager>();
    SaveMeScreen* saveMe = nullptr;
    SaveMeGemsPopup* popup = nullptr;
    engine::Label* cost = nullptr;
};

// The balance goes 3, 2, 0 as the prices 1 and 2 are paid; the third price, 4, cannot be met.
TEST_F(SaveMeScreenTest, GemRevivesDoubleInPriceWithinARun) {
    user.SetSetting(StoreManager::kGemsKey, 3);
    saveMe->Reset();
    Die();
    EXPECT_EQ(cost->GetText(), "1");
    saveMe->SaveMeWithGems();
    EXPECT_EQ(Gems(), 2);
    EXPECT_FALSE(Shows(SaveMeScreen::kScreenName));

    Die();
    EXPECT_EQ(cost->GetText(), "2");
    saveMe->SaveMeWithGems();  // exactly the price
    EXPECT_EQ(Gems(), 0);

    Die();
    EXPECT_EQ(cost->GetText(), "4");
    // No frame is stepped between this reading and the check below, so the two must match exactly:
    // a refusal neither refills nor shortens the timer.
    const float left = saveMe->m_saveMeTimer;
    saveMe->SaveMeWithGems();  // short, and no pack to offer: the countdown goes on
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(saveMe->m_saveMeActive);
    EXPECT_FLOAT_EQ(saveMe->m_saveMeTimer, left);

    saveMe->HideMenu();
    saveMe->Reset();  // the next run starts at one gem again
    Die();
    EXPECT_EQ(cost->GetText(), "1");
}

TEST_F(SaveMeScreenTest, TheCountdownRunsInRealTimeAndSkipsShortenIt) {
    saveMe->Reset();
    // With game time stopped, only a countdown on real time can still move.
    engine::Time::SetScale(0);
    Die();
    world.StepSeconds(1);
    EXPECT_TRUE(Shows(SaveMeScreen::kScreenName));
    // One second has gone from a countdown of about four; the tolerance covers the extra frames
    // that Die steps.
    EXPECT_NEAR(saveMe->m_saveMeTimer, 3, 0.1f);
    // More than the three seconds or so that are left, so a single skip uses up the countdown.
    saveMe->m_SkipIncrement = 5;
    saveMe->SaveMeSkip();
    world.Step();
    EXPECT_FALSE(saveMe->m_saveMeActive);
    EXPECT_FALSE(Shows(SaveMeScreen::kScreenName));
    EXPECT_FLOAT_EQ(saveMe->m_saveMeTimer, saveMe->m_SaveMeDuration);  // refilled by the hide
    // The scale is shared static state. The checks above are EXPECT rather than ASSERT, so a
    // failed one still reaches this line.
    engine::Time::SetScale(1);
}

TEST_F(SaveMeScreenTest, TheCountdownWaitsWhileTheApplicationIsPaused) {
    saveMe->Reset();
    Die();
    world.StepSeconds(1);
    const float left = saveMe->m_saveMeTimer;
    world->SendApplicationPause(true);
    // Far longer than the whole countdown, so a timer that ignored the pause would have closed the
    // screen.
    world.StepSeconds(10);
    EXPECT_TRUE(Shows(SaveMeScreen::kScreenName)) << "the offer has not run out unseen";
    EXPECT_FLOAT_EQ(saveMe->m_saveMeTimer, left);
    world->SendApplicationPause(false);
    world.StepSeconds(1);
    EXPECT_NEAR(saveMe->m_saveMeTimer, left - 1, 0.05f);

    // A death while the application is already paused waits too.
    saveMe->HideMenu();
    world->SendApplicationPause(true);
    Die();
    world.StepSeconds(10);
    // Compared with the full duration: not even the frames stepped by Die may count while paused.
    EXPECT_FLOAT_EQ(saveMe->m_saveMeTimer, saveMe->m_SaveMeDuration);
    world->SendApplicationPause(false);
    world.StepSeconds(1);
    EXPECT_NEAR(saveMe->m_saveMeTimer, saveMe->m_SaveMeDuration - 1, 0.05f);
}

TEST_F(SaveMeScreenTest, TheVideoReviveIsUsedOncePerRun) {
    saveMe->Reset();
    Die();
    saveMe->SaveMeWithVideo();
    EXPECT_TRUE(saveMe->m_WatchedSaveMeVideo);
    EXPECT_FALSE(Shows(SaveMeScreen::kScreenName));
    // No Reset comes before this death, so the video is still marked as watched.
    Die();
    saveMe->SaveMeWithVideo();  // ignored: the screen stays
    EXPECT_TRUE(Shows(SaveMeScreen::kScreenName));
}

// Each revive taken, by gems or by the video, counts once for the revive missions; a refused one does not.
TEST_F(SaveMeScreenTest, RevivesCountForTheReviveMissions) {
    world.Make<game::GameController>("Game").tutorialComplete(true);
    auto& missions = world.Make<game::MissionManager>("Missions");
    // Ten missions with the same objective, so whichever one becomes the top mission counts
    // revives. The target of 5 stays above the two revives made here.
    for (int i = 0; i < 10; ++i) {
        auto mission = std::make_shared<game::Mission>();
        mission->m_Name = "Revive" + std::to_string(i);
        mission->m_ObjectiveType = game::Mission::EObjectiveType::k_triggerRevivals;
        mission->m_ScalingTarget = {5};
        missions.m_EasyPool.push_back(mission);
    }
    missions.GetFromServer();
    const game::Mission& top = *(*missions.GetActiveMissions())[0].TopMission();

    user.SetSetting(StoreManager::kGemsKey, 1);
    saveMe->Reset();
    Die();
    saveMe->SaveMeWithGems();
    EXPECT_EQ(top.m_Counter, 1);
    Die();
    saveMe->SaveMeWithGems();  // two gems asked, none left: no revive
    EXPECT_EQ(top.m_Counter, 1);
    // The refused gem revive left the offer up, so the video can be taken without another death.
    saveMe->SaveMeWithVideo();
    EXPECT_EQ(top.m_Counter, 2);
}

// The price is 8 and the player has 3, so 5 are missing. The packs give 5, 6 and 50 gems; the one
// with 6 is the smallest that gives more than 5.
TEST_F(SaveMeScreenTest, TheGemsPopupOffersTheSmallestCoveringPackAndRevives) {
    store.InitStore(std::vector<FrontPtr>{Front("Currency", {Item(1, "Gems_2", Coins(100), {GemReward(5)}, true),
                                                             Item(2, "Gems_3", Coins(200), {GemReward(6)}, true),
                                                             Item(3, "Gems_5", Coins(900), {GemReward(50)}, true)})});
    user.SetSetting(StoreManager::kGemsKey, 3);
    user.SetSetting(StoreManager::kCoinsKey, 1000);
    saveMe->Reset();
    // This field is the price of the next revive and doubles when one is paid, here from 8 to 16.
    // It is set after Reset, which would put it back to 1.
    saveMe->SaveMeCount = 8;
    Die();
    saveMe->SaveMeWithGems();
    ASSERT_TRUE(popup->IsScreenActive());
    EXPECT_EQ(popup->Offer()->Name, "Gems_3");  // 5 does not more than cover the 5 missing
    // The time scale is checked only after a frame, both here as the popup stops time and below
    // once it has closed.
    world.Step();
    EXPECT_EQ(engine::Time::Scale(), 0);

    // Buying through the store is enough: the popup hears of the purchase, closes, and the waiting
    // revive is paid from the new balance.
    store.ShopBuyCallback(popup->Offer(), "Currency");
    EXPECT_FALSE(popup->IsScreenActive());
    world.Step();
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_EQ(Gems(), 3 + 6 - 8);
    EXPECT_EQ(saveMe->SaveMeCount, 16);

    // A later purchase no longer reaches the popup.
    store.ShopBuyCallback(store.FindItemName("Currency", "Gems_2"), "Currency");
    EXPECT_EQ(saveMe->SaveMeCount, 16);
}

// The back key closes the gems popup as its close button does: the offer's countdown goes on and runs out, and the
// run ends, where it once waited for ever under an offer that nothing could skip.
TEST_F(SaveMeScreenTest, TheBackKeyOnTheGemsPopupLetsTheCountdownGoOn) {
    // With no gems against a price of 1, the single pack is what makes the popup open.
    store.InitStore(std::vector<FrontPtr>{Front("Currency", {Item(1, "Gems_5", Coins(900), {GemReward(50)}, true)})});
    saveMe->Reset();
    Die();
    saveMe->SaveMeWithGems();
    ASSERT_TRUE(popup->IsScreenActive());
    PressBack();
    EXPECT_FALSE(popup->IsScreenActive());
    EXPECT_TRUE(saveMe->m_saveMeActive) << "the countdown runs again";
    // The full duration and a second more, so the offer runs out however much time was left when
    // the popup closed.
    world.StepSeconds(saveMe->m_SaveMeDuration + 1);
    EXPECT_FALSE(Shows(SaveMeScreen::kScreenName));
}

}  // namespace

// The board offers and the can-afford suggestion in the game scene, each reached the way the game reaches it: the
// run's board upsell from the HUD's repeated board request, the board popup from the main menu's board counter,
// the can-afford popup from the main menu's visit after a run, the day-one offer from the popup queue. With
// RR_SHOT_DIR set it writes a picture of each popup there, to look at.
#include <gtest/gtest.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "store/adverts/AdvertDisplayResult.h"
#include "store/core/StoreManager.h"
#include "store/offers/CanAffordPopup.h"
#include "store/offers/SkateboardDay1Offer.h"
#include "store/shop/PurchaseTutorial.h"
#include "store/shop/ShopPage.h"
#include "support/GameScreens.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/manager/UI.h"
#include "ui/messages/MessageManager.h"

namespace {

class OfferPopupsTest : public test::GameScreens {
protected:
    void SetUp() override {
        LoadGame(Start::ToMainMenu);
        if (!Ready()) return;
        world->GetPlatform().device.internet = engine::Reachability::ViaLocalArea;
        EnterMenu();
    }

    game::StoreManager& Store() const { return *game::StoreManager::Instance(); }
};

TEST_F(OfferPopupsTest, AskingTwiceForABoardMidRunOffersThePackWhichPutsThePlayerBackOnABoard) {
    user->SetSetting("Boost_Skateboard", 0);
    user->SetSetting("Currency_Gems", 12);
    ui->UpdateValues();
    controller->GameIntro();
    controller->StartEndless();
    world.Step();
    ASSERT_EQ(controller->state(), game::GameController::State::Endless);
    game::HUDEndlessPage& hud = *game::HUDEndlessPage::Instance();
    hud.ShowNoSkateboards();
    world.Step();
    EXPECT_FALSE(Shows("SkateboardUpsell")) << "one request shows only the shortage bar";
    hud.ShowNoSkateboards();
    world.Step(2);
    ASSERT_TRUE(Shows("SkateboardUpsell"));
    EXPECT_EQ(engine::Time::Scale(), 0) << "the run stops while the offer is up";
    EXPECT_EQ(TextOf("SkateboardUpsell/Quantity"), "x3");
    EXPECT_EQ(TextOf("SkateboardUpsell/Price/Price Amount"), "5") << "the buy button shows what it charges";
    Shoot("skateboard-upsell");

    TapOn("SkateboardUpsell", "Buy");
    world.Step(2);
    EXPECT_EQ(Stored("Currency_Gems"), 7) << "charged once";
    EXPECT_EQ(Stored("Boost_Skateboard"), 3) << "granted once";
    EXPECT_FALSE(Shows("SkateboardUpsell"));
    Store().ShopBuyCallback(Store().FindItemName("Currency", "Gems_2"), "Currency");
    EXPECT_EQ(Stored("Boost_Skateboard"), 3) << "nothing still listens";
}

TEST_F(OfferPopupsTest, TheMenusBoardCounterSellsABoardAndGoesToTheShopAndBack) {
    user->SetSetting("Currency_Coins", 1000);
    const int32_t boards = Stored("Boost_Skateboard");
    Tap("AddBoardsButton");
    world.Step(2);
    ASSERT_TRUE(Shows("SkateboardPopup"));
    EXPECT_EQ(TextOf("SkateboardPopup/Buy/Label"), "300");
    Shoot("skateboard-popup");
    TapOn("SkateboardPopup", "Buy");
    world.Step(2);
    EXPECT_EQ(Stored("Currency_Coins"), 700);
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 1);
    EXPECT_EQ(TextOf("SkateboardPopup/Owned"), std::to_string(boards + 1));
    EXPECT_EQ(TextOf("ManagedLabel MainMenuBoards"), std::to_string(boards + 1));

    TapOn("SkateboardPopup", "Shop");
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("SkateboardPopup"));
    ASSERT_TRUE(Shows("Shop"));
    // The first visit lights the board: the darkening takes every other tap until the lit one is taken.
    game::PurchaseTutorial& tutorial = *game::PurchaseTutorial::Instance();
    ASSERT_TRUE(tutorial.IsTutorialActive());
    ASSERT_TRUE(tutorial.clone);
    TapOn("Shop", "BackButton");
    world.StepSeconds(1);
    EXPECT_TRUE(Shows("Shop"));
    Tap(tutorial.clone->Find("Expandable/Buy"), "the lit board's buy button");
    world.Step(3);
    EXPECT_FALSE(tutorial.IsTutorialActive());
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 2) << "the lit board is free";

    TapOn("Shop", "BackButton");
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("Shop"));
    ASSERT_TRUE(Shows("SkateboardPopup")) << "back from the shop, the popup comes up again";
    Shoot("skateboard-popup-back");
    TapOn("SkateboardPopup", "Close");
    world.Step(2);
    EXPECT_FALSE(Shows("SkateboardPopup")) << "nothing lies over the popup";
}

TEST_F(OfferPopupsTest, LeavingTheShopWithTheBoardStillLitTakesTheDarkeningAwayUntilTheNextVisit) {
    Tap("AddBoardsButton");
    world.Step(2);
    TapOn("SkateboardPopup", "Shop");
    world.StepSeconds(1);
    game::PurchaseTutorial& tutorial = *game::PurchaseTutorial::Instance();
    ASSERT_TRUE(tutorial.IsTutorialActive());
    game::ShopPage::Instance()->HideMenu();  // closed under the step, as no tap can
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("SkateboardPopup"));
    EXPECT_FALSE(tutorial.IsTutorialActive());
    EXPECT_FALSE(Showing("TapInstruction"));
    EXPECT_FALSE(tutorial.clone);
    TapOn("SkateboardPopup", "Close");
    world.Step(2);
    EXPECT_FALSE(Shows("SkateboardPopup")) << "the popup's close takes its tap";

    Tap("AddBoardsButton");
    world.Step(2);
    TapOn("SkateboardPopup", "Shop");
    world.StepSeconds(1);
    EXPECT_TRUE(tutorial.IsTutorialActive()) << "the next visit lights the board again";
    ASSERT_TRUE(tutorial.clone);
    EXPECT_TRUE(tutorial.clone->IsActiveInHierarchy());
}

TEST_F(OfferPopupsTest, BackFromARunTheMenuSuggestsWhatThePlayerCanNowAffordAndEquipsItWhenBought) {
    user->SetSetting("Currency_Gems", 200);
    user->SetSetting(game::MessageManager::kNumberOfRunsKey, 2);
    controller->GameIntro();
    controller->StartEndless();
    world.Step();
    game::MessageManager::Instance()->OnNewRunStarted();  // the run flow counts the visit
    controller->MainMenu();
    world.StepSeconds(1);
    game::CanAffordPopup::CreateMessage();  // as the menu's show does after a run
    world.StepSeconds(2);
    game::CanAffordPopup& popup = *game::CanAffordPopup::Instance();
    const auto item = popup.CurrentItem();
    ASSERT_NE(item, nullptr) << "an outfit or a board is within reach";
    if (!Shows("CanAffordPopup")) popup.ShowMenu();  // the queue's one popup of this visit may be spent
    world.Step(2);
    ASSERT_TRUE(Shows("CanAffordPopup"));
    // The character shows once: the model wears the outfit in the window, and no picture of it stands beside.
    ASSERT_FALSE(item->Name.value_or("").starts_with("Skateboard")) << "the cheapest thing in gems is an outfit";
    const game::CharacterManager& characters = *game::CharacterManager::Instance();
    EXPECT_TRUE(characters.IsCamraWindowActive());
    EXPECT_EQ(characters.WornItem("Torso"), item->Name.value_or("") + "_Torso");
    EXPECT_EQ(FindOn("CanAffordPopup", "Picture"), nullptr) << "the outfit's picture is the character again";
    Shoot("can-afford");
    TapOn("CanAffordPopup", "Buy");
    world.Step(2);
    EXPECT_FALSE(Shows("CanAffordPopup"));
    EXPECT_TRUE(user->CheckPurchase(item->ItemId));
    EXPECT_LT(Stored("Currency_Gems"), 200) << "paid in gems";
    const auto front = Store().FindStoreFront(item->ItemId);
    ASSERT_NE(front, nullptr);
    std::string worn;
    user->GetSetting("Outfit_Vrok_" + front->Name.value_or(""), worn);
    EXPECT_EQ(worn, item->Name.value_or("")) << "equipped at once";
}

// Without an advert network the day-one offer is never ready; shown, its watch button says there is no video
// and keeps the offer, and a completed video grants the boards and ends it.
TEST_F(OfferPopupsTest, TheDayOneOfferWaitsForAVideoAndGrantsItsBoardsWhenOneIsWatched) {
    game::SkateboardDay1Offer& offer = *game::SkateboardDay1Offer::Instance();
    EXPECT_FALSE(offer.ReadyToDisplayMessage());
    user->SetSetting("Day1IncentiveValid", true);
    offer.ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("SkateboardDay1Reward"));
    EXPECT_EQ(TextOf("SkateboardDay1Reward/Quantity"), "x5");
    Shoot("skateboard-day1");
    const int32_t boards = Stored("Boost_Skateboard");
    TapOn("SkateboardDay1Reward", "Watch");
    world.Step(2);
    EXPECT_TRUE(Shows("Message")) << "no video to watch";
    EXPECT_EQ(Stored("Boost_Skateboard"), boards);
    TapOn("Message", "Tick");
    world.Step(2);
    EXPECT_TRUE(Shows("SkateboardDay1Reward"));

    offer.VideoReward(game::Brackwell::Adverts::AdvertDisplayResult::Complete);
    world.Step(2);
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 5);
    bool valid = true;
    user->GetSetting("Day1IncentiveValid", valid);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(Shows("SkateboardDay1Reward"));
}

}  // namespace

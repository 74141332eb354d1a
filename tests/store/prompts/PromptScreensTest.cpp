// The prompts as the game scene lays them out, reached by the game's own paths and closed by taps. With
// RR_SHOT_DIR set it writes a picture of each there, to look at.
#include <gtest/gtest.h>

#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "run/flow/GameController.h"
#include "store/adverts/VrokAdverts.h"
#include "store/prompts/DisclaimerPopup.h"
#include "store/prompts/FacebookUpsellPopup.h"
#include "store/prompts/RateThisApp.h"
#include "store/prompts/UpdateAvailablePopup.h"
#include "support/GameScreens.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/MessageManager.h"

namespace {

using game::GameController;

class PromptScreensTest : public test::GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        if (!Ready()) return;
        EnterMenu();
        // A fatal failure in SetUp keeps the test body from running, so the tests can take the
        // main menu as their starting point.
        ASSERT_TRUE(Shows("MainMenu"));
    }
};

// The rating prompt enters the queue but has no screen here, so an entry that had to be shown
// before the next one could follow would block every popup behind it.
TEST_F(PromptScreensTest, TheRatingPromptNeverHoldsThePopupQueue) {
    game::MessageManager& messages = *game::MessageManager::Instance();
    EXPECT_GT(world->GetSettings().GetInt(game::RateThisApp::COUNTER_NAME), 0) << "the menu at start-up counted";
    // The visit at start-up has already been counted; from 0 the visits below can be counted
    // exactly.
    world->GetSettings().SetInt(game::RateThisApp::COUNTER_NAME, 0);
    for (int visit = 0; visit < game::RateThisApp::runsBeforePrompt; ++visit) ui->MainMenuDisplay();
    for (const auto& queued : messages.Queue()) EXPECT_NE(queued->messageTypeName, "RateMe");
    ui->MainMenuDisplay();  // the sixth visit asks
    ASSERT_FALSE(messages.Queue().empty());
    EXPECT_EQ(messages.Queue().back()->messageTypeName, "RateMe");

    // A later popup still comes up, and closes by its own button.
    for (int run = 0; run < 3; ++run) messages.OnNewRunStarted();
    messages.ResetTriggerEvent();
    messages.CreateMessage(game::FacebookUpsellPopup::kMessageType);
    // RateMe was queued before the upsell and is still waiting, yet the upsell is the one that
    // comes up.
    world.Step(3);
    EXPECT_FALSE(Shows("RateThisApp"));
    ASSERT_TRUE(Shows("FacebookUpsell"));
    Shoot("facebook-upsell");
    Tap("Login");
    EXPECT_FALSE(Shows("FacebookUpsell"));
    EXPECT_TRUE(Shows("MainMenu"));
    ASSERT_FALSE(messages.Queue().empty());
    // The upsell was added after RateMe; finding RateMe last again shows that the closed popup has
    // left the queue.
    EXPECT_EQ(messages.Queue().back()->messageTypeName, "RateMe") << "it waits, shown on no screen";
}

TEST_F(PromptScreensTest, TheFirstSignInRewardIsCollectedOnce) {
    using Reward = GameController::FacebookSigninRewards;
    // One entry of each kind with a different amount, so a reward paid into the wrong balance
    // would show in the checks below.
    controller->facebookLoginRewards = {{Reward::ERewardType::kRewardCoins, 1000},
                                        {Reward::ERewardType::kRewardGems, 5},
                                        {Reward::ERewardType::kRewardBoards, 3}};
    // The balances are read before the sign-in because the test compares gains, whatever the save
    // started with.
    const int32_t boards = Stored("Boost_Skateboard");
    const int32_t coins = Stored("Currency_Coins");
    const int32_t gems = Stored("Currency_Gems");
    // The result tells whether this sign-in earns the reward; the popup is looked for after the
    // steps that follow.
    EXPECT_TRUE(controller->FacebookConnected());
    world.Step(2);
    ASSERT_TRUE(Shows("FacebookReward"));
    Shoot("facebook-reward");
    Tap("Collect");
    EXPECT_FALSE(Shows("FacebookReward"));
    EXPECT_EQ(Stored("Currency_Coins"), coins + 1000);
    EXPECT_EQ(Stored("Currency_Gems"), gems + 5);
    EXPECT_EQ(Stored("Boost_Skateboard"), boards + 3);
    EXPECT_FALSE(controller->FacebookConnected()) << "only the first sign-in ever is rewarded";
    // The same two steps that brought the popup up the first time, so a second one would have had
    // time to appear.
    world.Step(2);
    EXPECT_FALSE(Shows("FacebookReward"));
}

TEST_F(PromptScreensTest, TheShopInformationAndTheUpdatePopupCloseByTheirButtons) {
    game::DisclaimerPopup::Instance()->ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("Disclaimer"));
    Shoot("disclaimer");
    Tap("Okay");
    EXPECT_FALSE(Shows("Disclaimer"));
    EXPECT_TRUE(Shows("MainMenu"));

    game::UpdateAvailablePopup& update = *game::UpdateAvailablePopup::Instance();
    ASSERT_TRUE(update.title && update.content4);
    // The lines are filled in directly and the popup is opened with ShowMenu, so this test covers
    // layout and closing without waiting for texts from the backend.
    update.title->SetText("New tracks!");
    update.content1->SetText("The canyon bridge is open");
    update.content2->SetText("Two new boards in the shop");
    update.content3->SetText("Night runs glow brighter");
    update.content4->SetText("Update now to play them");
    update.ShowMenu();
    world.Step(2);
    ASSERT_TRUE(Shows("UpdateAvailable"));
    Shoot("update-available");
    Tap("Close");
    EXPECT_FALSE(Shows("UpdateAvailable"));
    EXPECT_TRUE(Shows("MainMenu"));
}

// The adverts object exists but holds no manager, and it must answer that a sector is unavailable
// rather than need one.
TEST_F(PromptScreensTest, TheGameAttachesNoAdvertManager) {
    game::VrokAdverts& adverts = *game::VrokAdverts::Instance();
    EXPECT_FALSE(adverts.IsAdSectorAvailable(game::VrokAdverts::AdSector::SAVE_ME));
    EXPECT_EQ(adverts.GetManagerHack(), nullptr);
    // Asked for through the queue like any other popup and given three steps, as the upsell above
    // was, but with no adverts it must stay hidden.
    game::MessageManager::Instance()->CreateMessage("Interstitial");
    world.Step(3);
    EXPECT_FALSE(Shows("MenuInterstitial"));
}

}  // namespace

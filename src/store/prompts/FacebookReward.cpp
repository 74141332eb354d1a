/*
 * Pays out the sign-in rewards listed by the game controller. Each reward's kind is turned into
 * the name of a stored balance; an empty name means there is no balance to add to and opens the
 * mystery box page instead. The values and badges are refreshed once, after the whole list.
 */
#include "store/prompts/FacebookReward.h"

#include "core/save/User.h"
#include "meta/badges/BadgeManager.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/flow/GameController.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(FacebookReward, UIScreen) {
    METHOD(ApplyRewards);
}

namespace {

using Reward = GameController::FacebookSigninRewards;

// The stored count that a reward kind adds to; none for the super mystery box, which opens a page instead.
std::string_view CounterOf(Reward::ERewardType type) {
    switch (type) {
        case Reward::ERewardType::kRewardCoins:
            return "Currency_Coins";
        case Reward::ERewardType::kRewardGems:
            return "Currency_Gems";
        case Reward::ERewardType::kRewardBoostStart:
            return "Boost_BoostStart";
        case Reward::ERewardType::kRewardScoreBoost:
            return "Boost_ScoreBoost";
        case Reward::ERewardType::kRewardBoards:
            return "Boost_Skateboard";
        case Reward::ERewardType::kGoldLuckyDice:
            return {};
    }
    // A value outside the enumeration also ends up with an empty name, and so takes the mystery
    // box path.
    return {};
}

void OpenSuperMysteryBox() {
    MysteryBoxRewardsPage* page = MysteryBoxRewardsPage::Instance().Get();
    if (!page) return;
    // Set before ShowMenu, so the page can find the requested type as it opens.
    MysteryBoxRewardsPage::requestedType() = MysteryBoxManager::EMysteryBoxType::Super;
    page->ShowMenu();
}

}  // namespace

void FacebookReward::ApplyRewards() {
    // Closes this screen first, so a mystery box page opened by the loop comes up after it has
    // gone.
    HideMenu();
    const GameController* controller = GameController::Instance().Get();
    User* user = User::Instance().Get();
    if (controller) {
        for (const Reward& reward : controller->facebookLoginRewards) {
            const std::string_view counter = CounterOf(reward.rewardType);
            // A coins reward of 500 adds 500 to Currency_Coins. A dice reward opens the page once,
            // whatever its quantity, and does so even without a user.
            if (counter.empty()) {
                OpenSuperMysteryBox();
            } else if (user) {
                user->AddToBalance(counter, reward.quantity);
            }
        }
    }
    UI* ui = UI::Instance().Get();
    if (ui) ui->UpdateValues();
    BadgeManager* badges = BadgeManager::Instance().Get();
    // The badges are refreshed on the main menu panel, which comes from the UI, so both objects
    // are needed.
    if (badges && ui) badges->RefreshBadgesForScreen(ui->GetPanel("MainMenu"));
}

}  // namespace game

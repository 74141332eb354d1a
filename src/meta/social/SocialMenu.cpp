/*
 * Connects the social menu to the managers around it, leaving the tab wheel itself to
 * MultiChildMenu. It listens for loaded bulletins from start to destruction and passes their gift
 * list to the gifts page. Showing the menu sets which games service buttons are visible, and
 * badges are refreshed when the wheel stops moving.
 */
#include "meta/social/SocialMenu.h"

#include "backend/bulletins/BulletinManager.h"
#include "core/platform/GooglePlay.h"
#include "core/save/User.h"
#include "engine/scene/SceneObject.h"
#include "meta/achievements/BKAchievementManager.h"
#include "meta/badges/BadgeManager.h"
#include "meta/gifts/GiftsSocialPage.h"
#include "store/core/StoreManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(SocialMenu, MultiChildMenu) {
    FIELD(m_GiftingPage);
    FIELD(m_GamesServiceButtons);
    METHOD(ShowLeaderboard);
    METHOD(ShowAchievements);
    METHOD(DebugGiveCoins);
}

SocialMenu::SocialMenu() = default;
SocialMenu::~SocialMenu() = default;

void SocialMenu::OnStarted() {
    UISingletonScreen::OnStarted();
    if (BulletinManager* bulletins = BulletinManager::Instance().Get()) {
        // Removing before adding keeps a single subscription even if OnStarted runs more than
        // once; otherwise each load would be handled twice.
        bulletins->OnBulletinsLoaded.Remove(this, &SocialMenu::_OnBulletinsLoaded);
        bulletins->OnBulletinsLoaded.Add(this, &SocialMenu::_OnBulletinsLoaded);
    }
}

// The subscription holds a pointer to this menu, so it has to go before the menu does.
void SocialMenu::OnDestroyed() {
    if (BulletinManager* bulletins = BulletinManager::Instance().Get()) {
        bulletins->OnBulletinsLoaded.Remove(this, &SocialMenu::_OnBulletinsLoaded);
    }
    UISingletonScreen::OnDestroyed();
}

void SocialMenu::ShowMenu() {
    MultiChildMenu::ShowMenu();
    // The sign-in state is read afresh at each showing. A missing achievement manager counts as
    // signed out, which hides the buttons.
    const BKAchievementManager* achievements = BKAchievementManager::Instance().Get();
    const bool signedIn = achievements && achievements->LoggedIn();
    for (const engine::Ref<engine::SceneObject>& button : m_GamesServiceButtons) {
        if (engine::SceneObject* object = button.Get()) object->SetActive(signedIn);
    }
}

void SocialMenu::ShowMenu_InvokeNextFrame() {
    MultiChildMenu::ShowMenu_InvokeNextFrame();
}

void SocialMenu::HideMenu() {
    MultiChildMenu::HideMenu();
}

// The panel is looked up by this screen's name; without a UI or a badge manager the refresh is
// skipped.
void SocialMenu::_FinishedMovingCallback() {
    MultiChildMenu::_FinishedMovingCallback();
    BadgeManager* badges = BadgeManager::Instance().Get();
    UI* ui = UI::Instance().Get();
    if (badges && ui) badges->RefreshBadgesForScreen(ui->GetPanel(kScreenName));
}

void SocialMenu::_CenterOnChildCallback(engine::SceneObject* child) {
    MultiChildMenu::_CenterOnChildCallback(child);
}

void SocialMenu::_OnDragStart() {
    MultiChildMenu::_OnDragStart();
}

void SocialMenu::_OnBulletinsLoaded() {
    BulletinManager* bulletins = BulletinManager::Instance().Get();
    GiftsSocialPage* gifts = m_GiftingPage.Get();
    // The page is given the address of the manager's own list, not a copy made here.
    if (bulletins && gifts) gifts->SetGifts(&bulletins->giftList);
}

void SocialMenu::ShowLeaderboard() {
    GooglePlay::OpenLeaderboard();
}

void SocialMenu::ShowAchievements() {
    GooglePlay::OpenAchievements();
}

void SocialMenu::DebugGiveCoins() {
    if (User* user = User::Instance().Get()) user->AddToBalance(StoreManager::kCoinsKey, 100000);
}

}  // namespace game

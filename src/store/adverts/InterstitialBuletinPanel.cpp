/*
 * Decides whether the popup queue may bring up the interstitial entry, and closes that entry as
 * soon as it is shown. CreateMessage queues it, ReadyToDisplayMessage tests the sector and the
 * player's progress, and ShowMenu writes a log line without requesting an advert.
 */
#include "store/adverts/InterstitialBuletinPanel.h"

#include "core/wispcat/Wispcat.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "store/adverts/VrokAdverts.h"
#include "store/shop/PurchaseTutorial.h"
#include "ui/messages/MessageManager.h"

namespace game {

DESCRIBE(InterstitialBuletinPanel, UIScreen) {}

namespace {

// Without the tutorial's screen there is no tutorial to be past.
bool PurchaseTutorialComplete() {
    return PurchaseTutorial::Instance() && PurchaseTutorial::IsTutorialComplete();
}

}  // namespace

void InterstitialBuletinPanel::CreateMessage() {
    if (MessageManager* messages = MessageManager::Instance().Get()) messages->CreateMessage(kMessageType);
}

bool InterstitialBuletinPanel::ReadyToDisplayMessage() {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    if (!adverts || !adverts->IsAdSectorAvailable(VrokAdverts::AdSector::INTERSTITIAL)) return false;
    // A missing count reads as 0. With kEarlyRuns at 2, counts 0 and 1 pass without the tutorial,
    // and from 2 on it has to be complete.
    const int32_t runs = engine::World::Get().GetSettings().GetInt(kRunCountKey).value_or(0);
    return PurchaseTutorialComplete() || runs < kEarlyRuns;
}

void InterstitialBuletinPanel::ShowMenu() {
    UIScreen::ShowMenu();
    Wispcat::Log("[Adverts] Interstitial  display message activated. triggering interstitial if we have one!");
    HideMenu();
}

}  // namespace game

/*
 * Interrupts a run to sell a pack of boards. ShowMenuWhenReady finds the pack, ShowMenu pauses the
 * game and fills the widgets, and PurchaseProduct pays, grants and reports to
 * Instance_PurchaseComplete, which closes the popup and calls the player controller. HideMenu
 * undoes the state set on showing: the pause, the store location and the resume flag. While the
 * popup is open, a named task raises that flag on the game controller, and each resume of the
 * application starts the task anew.
 */
#include "store/offers/SkateboardUpsellPopup.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "ui/manager/UI.h"
#include "ui/screens/PauseMenu.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;

DESCRIBE(SkateboardUpsellPopup, UIScreen) {
    FIELD(m_SkateboardTexture);
    FIELD(m_QuantityLabel);
    FIELD(m_PriceLabel);
    METHOD(PurchaseProduct);
    METHOD(HideMenu);
}

namespace {
// One shared name lets the start and stop calls address the same task.
constexpr std::string_view kGuardTask = "ResumeGuard";
}

void SkateboardUpsellPopup::ShowMenuWhenReady() {
    if (_storeItem) {
        ShowMenu();
        return;
    }
    StoreManager* store = StoreManager::Instance().Get();
    _storeItem = store ? store->FindItemName("StandaloneIAP", "SkateboardPack") : nullptr;
    // Without a pack or its rewards this call ends before anything is paused or shown.
    if (!_storeItem || !_storeItem->Rewards || _storeItem->Rewards->empty()) return;
    // Only the first reward is examined. A count of 10 gives x10; a reward of another type leaves
    // the label alone and the popup still opens.
    if (const auto* boards = dynamic_cast<const SkateboardRewardPackage*>(_storeItem->Rewards->front().get())) {
        if (engine::Label* label = m_QuantityLabel.Get()) label->SetText(fmt::format("x{}", boards->Count));
    }
    // The player asked for a board now: the offer comes up on the same request that found the pack.
    ShowMenu();
}

void SkateboardUpsellPopup::ShowMenu() {
    UIScreen::ShowMenu();
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
    if (UI* ui = UiInstance()) ui->Pause();
    // The price may have changed since the pack was found (a daily event's discount).
    if (PriceRewardLabel* price = m_PriceLabel.Get(); price && _storeItem) price->SetFromItem(*_storeItem);
    std::string board;
    const CharacterManager* characters = CharacterManager::Instance().Get();
    if (User* user = User::Instance().Get(); user && characters) {
        // The worn board is stored per character: for the name Ann the key is
        // Outfit_Ann_Skateboard, and a stored value of Wave loads Thumbnails/Wave.
        user->GetSetting(fmt::format("Outfit_{}_Skateboard", characters->CharacterName()), board);
    }
    if (engine::TextureWidget* texture = m_SkateboardTexture.Get()) {
        texture->SetImage(StoreItemExtensions::LoadTexture("Thumbnails/" + board));
    }
    // Stopping first leaves a single guard running when the popup is shown again while one is
    // pending.
    StopTask(kGuardTask);
    StartTask(ResumeGuard(), kGuardTask);
    // ShowMenu runs many times but the hook is added once per world. The flag is set only when a
    // controller was there, so a show without one leaves the hook to a later show.
    if (!*m_PauseHookSet) {
        if (GameController* controller = GameController::Instance().Get()) {
            controller->PauseCallback().Add(this, &SkateboardUpsellPopup::OnPausedByApp);
            *m_PauseHookSet = true;
        }
    }
}

// Raises the flag a frame late, after the show or resume that started the task has returned.
// Stopping the task within that frame keeps the flag unset.
engine::Task SkateboardUpsellPopup::ResumeGuard() {
    co_yield engine::NextFrame;
    if (GameController* controller = GameController::Instance().Get()) controller->m_SkipPauseOnNextResume = true;
}

void SkateboardUpsellPopup::OnPausedByApp(bool paused) {
    // The hook stays in place after HideMenu, so a hidden popup must ignore the call. Going into
    // pause needs nothing; only the return from it starts the guard again.
    if (paused || !GetSceneObject().IsActiveInHierarchy()) return;
    StopTask(kGuardTask);
    StartTask(ResumeGuard(), kGuardTask);
}

void SkateboardUpsellPopup::HideMenu() {
    UIScreen::HideMenu();
    PauseMenu* pause = PauseMenu::Instance().Get();
    // With the pause menu active, control goes back to it and the game stays under its care;
    // otherwise the run is unpaused directly.
    if (pause && pause->IsScreenActive()) {
        pause->PauseMenuBackCallback();
    } else if (UI* ui = UiInstance()) {
        ui->Unpause(true);
    }
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
        store->PurchaseComplete.Remove(this, &SkateboardUpsellPopup::Instance_PurchaseComplete);
    }
    // The task is stopped before the flag is cleared; a guard still waiting for its frame would
    // otherwise raise the flag again after the popup has closed.
    StopTask(kGuardTask);
    if (GameController* controller = GameController::Instance().Get()) controller->m_SkipPauseOnNextResume = false;
}

void SkateboardUpsellPopup::PurchaseProduct() {
    StoreManager* store = StoreManager::Instance().Get();
    if (!store || !_storeItem) return;
    // Removing before adding keeps one subscription, however often the button is pressed or the
    // retry comes back here.
    store->PurchaseComplete.Remove(this, &SkateboardUpsellPopup::Instance_PurchaseComplete);
    store->PurchaseComplete.Add(this, &SkateboardUpsellPopup::Instance_PurchaseComplete);
    const engine::Ref<SkateboardUpsellPopup> self(this);
    const StoreItemPtr pack = _storeItem;
    // Paying raises no purchase event: the grant follows the payment here.
    if (store->Purchase(pack, [self] {
            if (SkateboardUpsellPopup* popup = self.Get()) popup->PurchaseProduct();
        })) {
        // The grant comes first, because the completion closes the popup and sends the player on.
        store->ProcessItemRewards(pack);
        Instance_PurchaseComplete(store, pack);
    }
}

void SkateboardUpsellPopup::Instance_PurchaseComplete(StoreManager*, StoreItemPtr item) {
    // Only the pack's own purchase ends the offer; a gem pack bought on the way keeps it open.
    if (!item || !_storeItem || item->ItemId != _storeItem->ItemId) return;
    engine::Log::Info("Instance_PurchaseComplete");
    // Hiding also drops the event subscription, so a later report of the same purchase finds no
    // handler here.
    HideMenu();
    if (VrokController* player = VrokController::Instance().Get()) player->SetSkateboardCallback();
}

}  // namespace game

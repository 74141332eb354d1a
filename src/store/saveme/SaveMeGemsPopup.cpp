/*
 * Offers a gem pack in the middle of a revive, with game time stopped, and returns to the revive
 * after a purchase. ShowMenu with a cost saves the time scale, has GetPriceFromStore choose the
 * pack and wire the buy button, then opens the screen with its texts. SaveMeScreen reads Offer
 * afterwards to learn whether there is anything to sell. Every way out goes through HideMenu,
 * which restores the time scale and drops the store listener.
 */
#include "store/saveme/SaveMeGemsPopup.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "backend/friends/FriendMessages.h"  // IWYU pragma: keep: its records are read through pointers
#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "run/chase/FriendChaser.h"
#include "run/player/VrokController.h"
#include "store/core/StoreManager.h"
#include "store/saveme/SaveMeScreen.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

using TamNetClient::Store::Core::Currency;

DESCRIBE(SaveMeGemsPopup, UIScreen) {
    FIELD(friendChase);
    FIELD(description);
    FIELD(descriptionTwo);
    FIELD(quantity);
    FIELD(priceLabel);
    FIELD(buyButton);
    METHOD(CloseButtonPressed);
}

namespace {

// Just the item's first grant is looked at. None, rather than zero, marks an item that gives no
// gems, so the search passes over it.
std::optional<int32_t> GemsOf(const TamNetClient::Store::Core::StoreItem& item) {
    const auto grant = item.FirstGrant();
    if (!grant || grant->currency != Currency::Gems) return std::nullopt;
    return grant->amount;
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

}  // namespace

// The scale is read before it is set to 0, because HideMenu puts it back. A second call while the
// popup is open would save the 0, so callers check IsScreenActive first, as SaveMeWithGems does.
void SaveMeGemsPopup::ShowMenu(int32_t cost) {
    lastTimeScale = engine::Time::Scale();
    engine::Time::SetScale(0);
    // Must be set before GetPriceFromStore, which measures the packs against it.
    _required = cost;
    GetPriceFromStore();
    ShowMenu();
}

void SaveMeGemsPopup::GetPriceFromStore() {
    int32_t balance = 0;
    if (const User* user = User::Instance().Get()) user->GetSetting(StoreManager::kGemsKey, balance);
    StoreManager* store = StoreManager::Instance().Get();
    const auto front = store ? store->FindStoreFront("Currency") : nullptr;
    int32_t offered = 0;
    StoreItemPtr best;
    if (front && front->Items) {
        for (const StoreItemPtr& item : *front->Items) {
            if (!item || !item->ItemEnabled) continue;
            const std::optional<int32_t> gems = GemsOf(*item);
            // Keeps the smallest pack that passes. With 8 required and 3 held, packs of 20, 10 and
            // 50 are read in turn: 20 is taken, 10 replaces it, and 50 is not smaller. Of two
            // equal packs the earlier stays.
            if (gems && *gems > _required - balance && (!best || *gems < offered)) {
                best = item;
                offered = *gems;
            }
        }
    }
    if (best) _storeItem = best;  // with none, the offer of an earlier opening stays
    // When no pack has ever been found, Offer stays null, and SaveMeWithGems closes the popup
    // again.
    if (!_storeItem || !store) return;

    if (engine::Button* buy = buyButton.Get()) {
        // The handler keeps its own pointer to the pack, so a later change of _storeItem does not
        // alter what this click buys.
        const engine::Ref<StoreManager> target(store);
        const StoreItemPtr pack = _storeItem;
        buy->SetOnClick([target, pack] {
            if (StoreManager* manager = target.Get()) manager->ShopBuyCallback(pack, "Currency");
        });
    }
    store->PurchaseComplete.Remove(this, &SaveMeGemsPopup::Instance_PurchaseComplete);
    store->PurchaseComplete.Add(this, &SaveMeGemsPopup::Instance_PurchaseComplete);

    engine::Log::Info("[STOREBASE] Looking up cost");
    if (const auto price = _storeItem->Price(); price && price->IsCoinsOrGems()) {
        SetText(priceLabel, LocalisationManager::Number(price->amount));
    }
    SetText(quantity, "x" + LocalisationManager::Number(GemsOf(*_storeItem).value_or(0)));
}

void SaveMeGemsPopup::ShowMenu() {
    UIScreen::ShowMenu();
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    // Without a localisation manager the key itself is shown.
    const auto format = [&](std::string_view key, const auto&... args) {
        return texts ? texts->FormatLocalisation(key, args...) : std::string(key);
    };
    const HUDEndlessPage* hud = HUDEndlessPage::Instance().Get();
    const FriendChaser* chaser = hud ? hud->_friendChaser.get() : nullptr;
    if (const auto chased = chaser ? chaser->DisplayableFriendChase() : nullptr) {
        std::string name = chased->DisplayName.value_or("");
        // The parameter is unsigned because toupper is undefined for negative values, which bytes
        // above 127 give where char is signed.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
        SetText(description, format("SaveMeGemIAP_Upsell1", chaser->DisplayableScoreDifference(), name));
        SetText(descriptionTwo, format("SaveMeGemIAP_Upsell3"));
    } else {
        if (engine::SceneObject* chase = friendChase.Get()) chase->SetActive(false);
        const UI* ui = UI::Instance().Get();
        int32_t best = 0;
        if (const User* user = User::Instance().Get()) user->GetSetting("BestScore", best);
        SetText(description, format("YourScore", ui ? ui->Score() : 0, best));
        SetText(descriptionTwo, format("BuyNowAndSkate"));
    }
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
}

void SaveMeGemsPopup::HideMenu() {
    UIScreen::HideMenu();
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
    engine::Time::SetScale(lastTimeScale);
    StopListening();
}

void SaveMeGemsPopup::StopListening() {
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &SaveMeGemsPopup::Instance_PurchaseComplete);
    }
}

void SaveMeGemsPopup::BackButton() {
    CloseButtonPressed();
}

// SaveMeWithGems stopped the countdown before opening this popup, so leaving without a purchase
// has to start it again.
void SaveMeGemsPopup::CloseButtonPressed() {
    if (SaveMeScreen* saveMe = SaveMeScreen::Instance().Get()) saveMe->ResumeTimer();
    HideMenu();
}

// The item is not compared with the offer: any completed purchase leads to another try, and the
// balance decides. Hiding first restores the time scale and leaves the popup inactive, so
// SaveMeWithGems can open it again if the gems still fall short.
void SaveMeGemsPopup::Instance_PurchaseComplete(StoreManager* sender, StoreItemPtr item) {
    engine::Log::Info("Instance_PurchaseComplete");
    HideMenu();
    StopListening();
    if (VrokController* player = VrokController::Instance().Get()) player->SetSkateboardCallback();
    if (SaveMeScreen* saveMe = SaveMeScreen::Instance().Get()) saveMe->SaveMeWithGems();
}

}  // namespace game

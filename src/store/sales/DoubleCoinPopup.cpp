/*
 * Sells one store item from a popup. ShowMenu looks the item up and tells the store where the
 * player is; PurchaseProduct pays, grants the rewards and closes the popup through the same
 * handler that the store's PurchaseComplete event calls. That handler is subscribed just before
 * paying and taken off again in HideMenu. The callback handed to Purchase runs PurchaseProduct
 * again from its start.
 */
#include "store/sales/DoubleCoinPopup.h"

#include "backend/store/StoreMessages.h"
#include "engine/log/Log.h"
#include "engine/widgets/Label.h"
#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(DoubleCoinPopup, UIScreen) {
    FIELD(priceTag);
    METHOD(PurchaseProduct);
    METHOD(HideMenu);
}

void DoubleCoinPopup::ShowMenu() {
    UIScreen::ShowMenu();
    // A found item is kept for later shows. A failed lookup leaves null, so the next show tries
    // again.
    if (!storeItem) GetPriceFromStore();
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
}

void DoubleCoinPopup::GetPriceFromStore() {
    if (StoreManager* store = StoreManager::Instance().Get())
        storeItem = store->FindItemName("BoostIAP", "DoubleCoins");
    if (engine::Label* label = priceTag.Get()) label->SetText(LocalisationManager::Text("Buy"));
}

void DoubleCoinPopup::HideMenu() {
    UIScreen::HideMenu();
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
        store->PurchaseComplete.Remove(this, &DoubleCoinPopup::Instance_PurchaseComplete);
    }
    // Raised last, so listeners find the store location already reset and the purchase handler
    // gone.
    OnHidden.Raise(this);
}

void DoubleCoinPopup::PurchaseProduct() {
    engine::Log::Info("PurchaseProduct");
    StoreManager* store = StoreManager::Instance().Get();
    if (!store || !storeItem) return;
    // Remove before Add keeps a single subscription when the callback below or a second press
    // comes through here again; with two, one purchase would run the handler twice.
    store->PurchaseComplete.Remove(this, &DoubleCoinPopup::Instance_PurchaseComplete);
    store->PurchaseComplete.Add(this, &DoubleCoinPopup::Instance_PurchaseComplete);
    // The callback resolves this Ref when it runs and does nothing if the popup is gone by then.
    const engine::Ref<DoubleCoinPopup> self(this);
    const StoreItemPtr item = storeItem;
    // Paying raises no purchase event: the grant follows the payment here.
    if (store->Purchase(item, [self] {
            if (DoubleCoinPopup* popup = self.Get()) popup->PurchaseProduct();
        })) {
        store->ProcessItemRewards(item);
        Instance_PurchaseComplete(store, item);
    }
}

void DoubleCoinPopup::Instance_PurchaseComplete(StoreManager*, StoreItemPtr) {
    // Any completed purchase closes the popup; a pack bought on the way is followed by the doubler's own retry.
    engine::Log::Info("Instance_PurchaseComplete");
    HideMenu();
}

}  // namespace game

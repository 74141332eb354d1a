/*
 * Sells a single board and keeps the shown count current. The item is looked up on showing and
 * held for the purchase, which goes through the store manager. Showing sets the store's active
 * location to Popup and hiding resets it to Unknown, so the two calls belong together. A visit to
 * the shop hides the popup first, and the shop's hide callback leads back to ShowMenu a frame
 * later.
 */
#include "store/offers/SkateboardPopup.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/core/StoreManager.h"
#include "store/shop/ShopPage.h"
#include "ui/manager/UI.h"

namespace game {

using TamNetClient::Store::Core::Currency;

DESCRIBE(SkateboardPopup, UIScreen) {
    FIELD(quantityRemain);
    FIELD(priceTag);
    FIELD(priceIcon);
    METHOD(PurchaseProduct);
    METHOD(GotoStore);
    METHOD(HideMenu);
}

void SkateboardPopup::ShowMenu() {
    UIScreen::ShowMenu();
    // A found item is kept for later shows; a failed lookup leaves it null and is tried again next
    // time.
    if (!_storeItem) LookUpItem();
    ShowBoardCount();
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
}

void SkateboardPopup::LookUpItem() {
    StoreManager* store = StoreManager::Instance().Get();
    _storeItem = store ? store->FindItemName("Boosts", "Skateboard_1") : nullptr;
    const auto price = _storeItem ? _storeItem->Price() : std::nullopt;
    // An item with no price, or one in another currency, leaves the authored label and icon
    // untouched.
    if (!price || !price->IsCoinsOrGems()) return;
    if (engine::Label* label = priceTag.Get()) label->SetText(fmt::format("{}", price->amount));
    if (engine::Sprite* icon = priceIcon.Get()) {
        // The check above admits coins and gems only, so anything that is not coins is gems here.
        icon->SetSpriteName(price->currency == Currency::Coins ? "Icon_Graphic_Coin" : "Icon_Graphic_Gem");
    }
}

void SkateboardPopup::ShowBoardCount() {
    const UI* ui = UiInstance();
    const std::string count = fmt::format("{}", ui ? ui->m_Skateboards : 0);
    if (engine::Label* label = quantityRemain.Get()) label->SetText(count);
    // The main menu has its own board label, which is updated along with the popup's so that both
    // show the same count.
    if (engine::Label* menu = GetLabel("ManagedLabel MainMenuBoards")) menu->SetText(count);
}

void SkateboardPopup::HideMenu() {
    UIScreen::HideMenu();
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
}

void SkateboardPopup::PurchaseProduct() {
    StoreManager* store = StoreManager::Instance().Get();
    if (!store || !_storeItem) return;
    const engine::Ref<SkateboardPopup> self(this);
    // The retry runs the whole method again, so the reward is dispatched only after a Purchase
    // that returned true.
    if (!store->Purchase(_storeItem, [self] {
            if (SkateboardPopup* popup = self.Get()) popup->PurchaseProduct();
        })) {
        return;  // the store has shown its need-more popup, whose retry comes back here
    }
    store->RewardDispatch("Boosts", _storeItem);
    ShowBoardCount();
}

void SkateboardPopup::GotoStore() {
    HideMenu();
    ShopPage* shop = ShopPage::Instance().Get();
    if (!shop) {
        // The popup is already hidden and no shop will call back, so the return starts at once.
        _ReturnFromShop();
        return;
    }
    shop->ShowMenuOnTab(ShopBase::ETabs::Shop);
    const engine::Ref<SkateboardPopup> self(this);
    shop->SetOnHideCallback([self] {
        if (SkateboardPopup* popup = self.Get()) popup->_ReturnFromShop();
    });
}

void SkateboardPopup::_ReturnFromShop() {
    const engine::Ref<SkateboardPopup> self(this);
    if (UI* ui = UiInstance()) {
        ui->StartTask(ShowAgainNextFrame(self));
    } else {
        StartTask(ShowAgainNextFrame(self));
    }
}

// The Ref is taken by value because a coroutine copies its parameters into its own frame, where it
// outlives the caller's local.
engine::Task SkateboardPopup::ShowAgainNextFrame(engine::Ref<SkateboardPopup> popup) {
    co_yield engine::NextFrame;
    // The popup is tested after the wait, as it may have gone in that frame. A full ShowMenu also
    // sets the Popup location again and recounts the boards.
    if (SkateboardPopup* shown = popup.Get()) shown->ShowMenu();
}

}  // namespace game

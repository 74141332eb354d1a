/*
 * Tells the store manager that the shop is at the results location while this popup is up, and
 * resets the location to Unknown when it is hidden. The follow-up to showing selects the Shop tab,
 * or shows an error message if the store has no front list.
 */
#include "store/shop/MiniShopPopup.h"

#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(MiniShopPopup, ShopBase) {}

namespace {
void SetLocation(StoreManager::StoreLocation location) {
    if (StoreManager* store = StoreManager::Instance().Get()) store->ActiveStoreLocation = location;
}
}  // namespace

void MiniShopPopup::ShowMenu() {
    ShopBase::ShowMenu();
    SetLocation(StoreManager::StoreLocation::Results_Store);
}

void MiniShopPopup::ShowMenu_InvokeNextFrame() {
    ShopBase::ShowMenu_InvokeNextFrame();
    const StoreManager* store = StoreManager::Instance().Get();
    if (store && store->StoreFrontList()) {
        SelectTab(ETabs::Shop, false, true);
        return;
    }
    if (Message* box = Message::Instance().Get()) {
        const LocalisationManager* texts = LocalisationManager::Instance().Get();
        // Without a localisation manager the text keys themselves are shown.
        box->DisplaySimpleMessage(texts ? texts->GetLocalisation("Error_Title") : "Error_Title",
                                  texts ? texts->GetLocalisation("Error_NoStoreData") : "Error_NoStoreData", {});
    }
}

void MiniShopPopup::HideMenu() {
    // The base closes while the results location is still set.
    ShopBase::HideMenu();
    SetLocation(StoreManager::StoreLocation::Unknown);
}

}  // namespace game

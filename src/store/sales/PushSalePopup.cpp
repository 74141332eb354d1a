/*
 * Adds the seen mark and a closing question to the shared sale popup. The base also closes through
 * the virtual HideMenu when the sale ends or a purchase completes, so those paths mark the sale
 * too.
 */
#include "store/sales/PushSalePopup.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/sales/PushSaleMgr.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(PushSalePopup, UIScreen) {
    DescribeSalePopupFields(b);
    METHOD(TryHideMenu);
}

void PushSalePopup::HideMenu() {
    SalePopupBase::HideMenu();
    PushSaleMgr* sales = PushSaleMgr::Instance().Get();
    if (sales && sales->activeSale()) sales->MarkAsSeen();
}

void PushSalePopup::TryHideMenu() {
    Message* message = Message::Instance().Get();
    if (!message) {
        HideMenu();
        return;
    }
    // The answer comes later, so the callback holds a Ref and checks it again instead of keeping a
    // bare pointer.
    const engine::Ref<PushSalePopup> self(this);
    message->DisplayYesNoMessage(LocalisationManager::Text("PushSale_Confirm_Title"),
                                 LocalisationManager::Text("PushSale_Confirm_Message"),
                                 [self] {
                                     if (PushSalePopup* popup = self.Get()) popup->HideMenu();
                                 },
                                 {});
}

}  // namespace game

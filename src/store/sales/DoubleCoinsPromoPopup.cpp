/*
 * Runs a discount offer whose time counts from a reveal tick kept in the user's settings.
 * OnMessageManagerWillShow sets that tick, and the countdown and the main menu's tile are worked
 * out from it. Buying goes from PurchasePressed through the online check to PurchaseProduct, and
 * ends in OnPurchaseComplete, which grants, marks both items as owned and closes. The two store
 * items sit in statics that GetItemIfNull fills on demand, so the static methods work without a
 * popup on screen.
 */
#include "store/sales/DoubleCoinsPromoPopup.h"

#include "backend/store/StoreMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/records/TimespanExtension.h"
#include "core/save/User.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "run/cutscene/CutsceneManager.h"
#include "store/core/StoreManager.h"
#include "store/sales/PromotionHour.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;

DESCRIBE(DoubleCoinsPromoPopup, UIScreen) {
    FIELD(m_TimerLabel);
    FIELD(m_PriceLabel);
    FIELD(m_DiscountLabel);
    FIELD(m_BuyButton);
    METHOD(PurchasePressed);
    METHOD(HideMenu);
}

namespace {

// False when the item or the user is missing, so an item the store could not find counts as not
// owned.
bool Owned(const StoreItemPtr& item) {
    User* user = User::Instance().Get();
    return item && user && user->CheckPurchase(item->ItemId);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

}  // namespace

void DoubleCoinsPromoPopup::GetItemIfNull() {
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return;
    // Each item is looked up on its own: one that is missing is tried again at the next call,
    // while one already found stays.
    if (!*m_StoreItem) *m_StoreItem = store->FindItemName("Discounts", "DoubleCoins_Discount");
    if (!*m_NonDiscountItem) *m_NonDiscountItem = store->FindItemName("BoostIAP", "DoubleCoins");
}

bool DoubleCoinsPromoPopup::ItemsPurchased() {
    GetItemIfNull();
    // Either item ends the offer, so a player who owns just the regular doubler is not offered the
    // discounted one.
    return Owned(*m_StoreItem) || Owned(*m_NonDiscountItem);
}

std::optional<engine::TimeSpan> DoubleCoinsPromoPopup::GetTimeRemaining() {
    return PromotionHour::TimeLeft(FIRST_REVEAL_TICK);
}

std::string DoubleCoinsPromoPopup::GetTimeRemainingAsString() {
    return TimespanExtension::ToReadableString(GetTimeRemaining().value_or(engine::TimeSpan::Zero()));
}

bool DoubleCoinsPromoPopup::IsTimerValid() {
    const std::optional<engine::TimeSpan> left = GetTimeRemaining();
    // No reveal time and exactly zero seconds left both count as over.
    return left && left->TotalSeconds() > 0;
}

bool DoubleCoinsPromoPopup::ReadyToDisplayMessage() {
    GetItemIfNull();
    // Checked before the test flag, so a test message that arrives while the item cannot be found
    // stays armed for a later call.
    if (!*m_StoreItem) return false;
    if (m_SkipConditions) {
        // Used up at once: a test message skips the ownership check for one call.
        m_SkipConditions = false;
        return true;
    }
    if (ItemsPurchased()) return false;
    PromotionHour::ClearRevealOnNewDay(LAST_SHOW_DAY, FIRST_REVEAL_TICK);
    return false;
}

void DoubleCoinsPromoPopup::OnMessageManagerWillShow() {
    GetItemIfNull();
    User* user = User::Instance().Get();
    // Without the discounted item nothing is revealed, so the hour does not start running for an
    // offer that ShowMenu would refuse to open.
    if (!*m_StoreItem || !user) return;
    user->SetSetting(TRIGGER_COUNTER, 0);
    PromotionHour::Reveal(FIRST_REVEAL_TICK);
}

void DoubleCoinsPromoPopup::OnTestMessage(std::any& messageData) {
    m_SkipConditions = true;
    messageData.reset();
}

void DoubleCoinsPromoPopup::ResetResultsCounter() {
    if (User* user = User::Instance().Get()) user->SetSetting(TRIGGER_COUNTER, 0);
}

void DoubleCoinsPromoPopup::CreateMessage() {
    if (MessageManager* messages = MessageManager::Instance().Get()) messages->CreateMessage(kMessageType);
}

void DoubleCoinsPromoPopup::InitialMainMenuTrigger() {
    User* user = User::Instance().Get();
    int64_t reveal = 0;
    // A missing setting and a stored 0 both mean that the offer was never revealed.
    const bool revealed = user && user->GetSetting(FIRST_REVEAL_TICK, reveal) && reveal != 0;
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) {
        menu->SetDoubleCoinPromoVisible(revealed && IsTimerValid() && !ItemsPurchased());
    }
}

void DoubleCoinsPromoPopup::ShowMenu() {
    GetItemIfNull();
    if (!*m_StoreItem) {
        engine::Log::Info("[DoubleCoinsPromo] Unable to find store item. Bailing from display request.");
        // The base ShowMenu has not run here and no camera state was saved; HideMenu relies on
        // m_ScreenActive to notice that.
        HideMenu();
        return;
    }
    UIScreen::ShowMenu();
    std::string discount = LocalisationManager::Instance() ? LocalisationManager::Instance()->FormatLocalisation(
                                                                 "CharacterMenu_PercentageOff", kDiscountPercent)
                                                           : std::string();
    // Puts the text on one line: a translation that yields "25%" and "OFF" on two lines reaches
    // the label as "25% OFF".
    std::ranges::replace(discount, '\n', ' ');
    SetText(m_DiscountLabel, discount);
    // The result is kept for PurchasePressed, which hands it to the online check before buying.
    m_IsValidPrice = PromotionHour::ShowPrice(m_PriceLabel, **m_StoreItem);
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) {
        // Saved before the switch to false below; in the other order HideMenu would restore false
        // whatever the state had been.
        m_PrevCutsceneCamera = cutscenes->CutsceneCameraObject();
        cutscenes->CutsceneCameraObject(false);
    }
    // Built once per show, so OnFrame only has to append the time.
    m_Prefix = LocalisationManager::Text("TimeLeft") + " ";
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
}

void DoubleCoinsPromoPopup::HideMenu() {
    // Read before the base class hides the screen. It tells whether ShowMenu got as far as saving
    // the camera state; if not, m_PrevCutsceneCamera is left from an earlier show or is still the
    // default, and must not be written back.
    const bool wasShown = m_ScreenActive;
    UIScreen::HideMenu();
    if (wasShown) {
        if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) {
            cutscenes->CutsceneCameraObject(m_PrevCutsceneCamera);
        }
    }
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->SetDoubleCoinPromoVisible(IsTimerValid());
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &DoubleCoinsPromoPopup::OnPurchaseComplete);
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
    }
}

void DoubleCoinsPromoPopup::OnFrame() {
    if (m_ScreenActive) SetText(m_TimerLabel, m_Prefix + GetTimeRemainingAsString());
}

void DoubleCoinsPromoPopup::PurchasePressed() {
    PromotionHour::BuyWhenOnline(m_IsValidPrice, [this] { PurchaseProduct(); });
}

void DoubleCoinsPromoPopup::PurchaseProduct() {
    StoreManager* store = StoreManager::Instance().Get();
    GetItemIfNull();
    if (!store || !*m_StoreItem) return;
    // PurchaseProduct can run again from its own callback, so the old subscription is dropped
    // before a new one is added.
    store->PurchaseComplete.Remove(this, &DoubleCoinsPromoPopup::OnPurchaseComplete);
    store->PurchaseComplete.Add(this, &DoubleCoinsPromoPopup::OnPurchaseComplete);
    const engine::Ref<DoubleCoinsPromoPopup> self(this);
    const StoreItemPtr item = *m_StoreItem;
    // Paying raises no purchase event: the grant follows the payment here.
    if (store->Purchase(item, [self] {
            if (DoubleCoinsPromoPopup* popup = self.Get()) popup->PurchaseProduct();
        })) {
        // The handler does not read its sender, so null is enough. The item is the one held in
        // m_StoreItem and passes the handler's id check.
        OnPurchaseComplete(nullptr, item);
    }
}

void DoubleCoinsPromoPopup::OnPurchaseComplete(StoreManager*, StoreItemPtr item) {
    // Another purchase (a coin pack bought on the way here) is not this one: granting on it would give the
    // doubler for nothing.
    if (!item || !*m_StoreItem || item->ItemId != (*m_StoreItem)->ItemId) return;
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return;
    // Taken off before granting, so an event raised for the same item during the grant cannot come
    // back in here and grant it a second time.
    store->PurchaseComplete.Remove(this, &DoubleCoinsPromoPopup::OnPurchaseComplete);
    // The discounted item is what was paid for; the reward dispatched is the regular one.
    store->RewardDispatch("BoostIAP", *m_NonDiscountItem);
    store->MarkAsPurchased(*m_StoreItem);
    store->MarkAsPurchased(*m_NonDiscountItem);
    if (UI* ui = UI::Instance().Get()) ui->m_DoubleCoinIAP = true;
    const MetricsParams purchased{{"Purchased", "1"}};
    MetricsManager::LogEvent("Purchase", "DoubleCoinsPromo", &purchased);
    HideMenu();
}

}  // namespace game

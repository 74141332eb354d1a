/*
 * Runs the starter pack offer from the readiness check to the granted reward.
 * ReadyToDisplayMessage decides whether the queued message may open the popup; ShowMenu then
 * records the reveal, fills in the pack's contents, and starts the countdown task and a delayed
 * character set-up. A buy press goes through PromotionHour to PurchaseProduct and ends in
 * OnPurchaseComplete, which grants the pack and closes the popup. The reveal time and the day of
 * the last showing are kept in the user's settings, while m_PromoItem caches the store item
 * between calls.
 */
#include "store/sales/StarterPackPromoPopup.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/records/TimespanExtension.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"  // IWYU pragma: keep: its fields hold buttons
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "store/core/StoreManager.h"
#include "store/sales/PromotionHour.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;
using TamNetClient::Store::Core::Currency;

DESCRIBE(StarterPackPromoPopup, UIScreen) {
    FIELD(m_PriceLabel);
    FIELD(m_ABLabel);
    FIELD(m_TimerLabel);
    FIELD(m_GemsCount);
    FIELD(m_BoardsCount);
    FIELD(m_CoinsCount);
    FIELD(m_BoostsCount);
    FIELD(m_BuyButton);
    FIELD(m_CharacterData);
    FIELD(m_TestCharacterPositions);
    METHOD(OnPurchasePressed);
    METHOD(HideMenu);
    METHOD(SetupCharacterForPopup);
    METHOD(DebugResetStoredSettings);
}

namespace {

constexpr int32_t kSavePercent = 80;
constexpr float kCharacterDelay = 1;  // seconds
constexpr std::string_view kTickTask = "_Tick";

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

}  // namespace

// A mismatch is logged and nothing more: SetupCharacterForPopup checks the index itself and passes
// no placement for a character without an entry.
void StarterPackPromoPopup::OnStarted() {
    if (m_CharacterData.size() != CharacterManager::CharacterNames().size()) {
        engine::Log::Error("[StartPackPromo] Not setup for all available characters");
    }
}

void StarterPackPromoPopup::DebugLog(std::string_view message) {
    engine::Log::Info("[{}]{}", MESSAGE_TYPE, message);
}

void StarterPackPromoPopup::DebugResetStoredSettings() {
    if (User* user = User::Instance().Get()) {
        user->ClearSetting(FIRST_REVEAL_TICK);
        user->ClearSetting(LAST_MENU_DAY);
    }
}

void StarterPackPromoPopup::CreateMessage() {
    if (MessageManager* messages = MessageManager::Instance().Get()) messages->CreateMessage(MESSAGE_TYPE);
}

// A failed lookup leaves m_PromoItem null, so the next caller tries again; once found, the item is
// kept.
void StarterPackPromoPopup::GetItemIfNull() {
    if (m_PromoItem) return;
    if (StoreManager* store = StoreManager::Instance().Get())
        m_PromoItem = store->FindItemName(m_PromoStoreFront, m_PromoItemID);
}

std::optional<engine::TimeSpan> StarterPackPromoPopup::GetTimeRemaining() const {
    return PromotionHour::TimeLeft(FIRST_REVEAL_TICK);
}

std::string StarterPackPromoPopup::GetTimeRemainingAsString() const {
    return TimespanExtension::ToReadableStringWithDays(GetTimeRemaining().value_or(engine::TimeSpan::Zero()));
}

bool StarterPackPromoPopup::ReadyToDisplayMessage() {
    if (m_SkipConditions) return true;
    // The day's reset has to come before GetTimeRemaining: when it clears an old reveal, the
    // result below is none and the pack may show again.
    PromotionHour::ClearRevealOnNewDay(LAST_MENU_DAY, FIRST_REVEAL_TICK);
    GetItemIfNull();
    User* user = User::Instance().Get();
    // A pack that the store does not find blocks the popup just as an owned one does. Without a
    // user the ownership test is left out.
    if (!m_PromoItem || (user && user->CheckPurchase(m_PromoItem->ItemId))) return false;
    const std::optional<engine::TimeSpan> left = GetTimeRemaining();
    if (!left) {
        DebugLog("Initial reveal not occurred, we can use the dispaly lag as is.");
        return true;
    }
    if (left->Ticks() <= 0) {
        DebugLog("No more time left, cancel the display flag.");
        return false;
    }
    return true;
}

// The flag lets readiness checks through, the item lookup included, until the end of the next
// ShowMenu. MessageSetup reads no data here, so none is handed on.
void StarterPackPromoPopup::OnTestMessage(std::any& messageData) {
    m_SkipConditions = true;
    messageData.reset();
}

// Unlike ReadyToDisplayMessage, this takes an hour that has not been revealed as a no: there is no
// countdown to show before the first showing.
bool StarterPackPromoPopup::ShouldShowNotification() {
    const std::optional<engine::TimeSpan> left = GetTimeRemaining();
    if (!left || left->Ticks() <= 0) return false;
    GetItemIfNull();
    User* user = User::Instance().Get();
    return m_PromoItem && !(user && user->CheckPurchase(m_PromoItem->ItemId));
}

// The label's text is the test, so the counts must be blanked and refilled before this runs. Each
// label is expected directly under its kind's object, and all the kinds under one row, since the
// last one found supplies the row.
void StarterPackPromoPopup::ShowHeldKindsOnly() {
    // A kind that the pack does not hold leaves its icon out too, rather than an icon with no figure; the row of
    // kinds closes up when it is a grid.
    engine::SceneObject* row = nullptr;
    for (const engine::Ref<engine::Label>* count : Counts()) {
        engine::Label* label = count->Get();
        engine::SceneObject* kind = label ? label->GetSceneObject().GetParent() : nullptr;
        if (!kind) continue;
        kind->SetActive(!label->GetText().empty());
        row = kind->GetParent();
    }
    if (engine::Grid* grid = row ? row->GetComponent<engine::Grid>().Get() : nullptr) grid->Reposition();
}

void StarterPackPromoPopup::ShowMenu() {
    UIScreen::ShowMenu();
    // The reveal is recorded before the countdown and ShouldShowNotification read it; on a first
    // showing they would otherwise find no time.
    PromotionHour::Reveal(FIRST_REVEAL_TICK);
    if (User* user = User::Instance().Get()) user->SetSetting(LAST_MENU_DAY, PromotionHour::LocalDayOfYear());
    GetItemIfNull();
    if (m_PromoItem) {
        // Blank first, so that a kind missing from the pack ends up empty. A pack of 3 boards and
        // some gems leaves "x3" and the gem figure, and the coin and boost icons are hidden.
        for (const engine::Ref<engine::Label>* count : Counts()) {
            SetText(*count, "");
        }
        if (m_PromoItem->Rewards) {
            for (const auto& reward : *m_PromoItem->Rewards) {
                // A null reward passes both casts as null and is caught by the test in the last
                // branch. There, a grant in a currency other than gems goes to the coins label.
                if (const auto* boards = dynamic_cast<const SkateboardRewardPackage*>(reward.get())) {
                    SetText(m_BoardsCount, "x" + LocalisationManager::Number(boards->Count));
                } else if (const auto* boosts = dynamic_cast<const BoostStartRewardPackage*>(reward.get())) {
                    SetText(m_BoostsCount, "x" + LocalisationManager::Number(boosts->Count));
                } else if (const auto grant = reward ? reward->Grant() : std::nullopt) {
                    SetText(grant->currency == Currency::Gems ? m_GemsCount : m_CoinsCount,
                            "x" + LocalisationManager::Number(grant->amount));
                }
            }
        }
        ShowHeldKindsOnly();
        m_IsValidPrice = PromotionHour::ShowPrice(m_PriceLabel, *m_PromoItem);
        if (m_ABLabel) {
            std::string format = LocalisationManager::Text("SavePercent");
            std::ranges::replace(format, '\n', ' ');
            SetText(m_ABLabel, engine::Format(format, kSavePercent));
        }
        // HideMenu cancels this call by the same name, so the two strings must stay equal.
        Invoke("SetupCharacterForPopup", kCharacterDelay);
    } else {
        DebugLog("Unable to locate item: BoostIAP - StarterPack");
    }
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
    m_TimePrefix = LocalisationManager::Text("TimeLeft") + " ";
    // Stopping by name first keeps a single countdown running when ShowMenu is called again
    // without a HideMenu between.
    StopTask(kTickTask);
    StartTask(_Tick(), kTickTask);
    if (ShouldShowNotification()) {
        if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->SetStarterPackPromoVisible(true);
    }
    m_SkipConditions = false;
}

// The loop has no exit of its own; it runs until the task is stopped by name.
engine::Task StarterPackPromoPopup::_Tick() {
    while (true) {
        SetText(m_TimerLabel, m_TimePrefix + GetTimeRemainingAsString());
        co_yield engine::WaitRealSeconds(1);
    }
}

void StarterPackPromoPopup::HideMenu() {
    // A handler means that the delayed set-up has run and the character must be put back. Without
    // one the call may still be pending, and would bring the character up after the popup had
    // closed. This comes before the active check, so it happens even on a screen that is not
    // active.
    if (m_CharacterHandler) {
        m_CharacterHandler->ResetCharacter();
        m_CharacterHandler.reset();
    } else {
        CancelInvoke("SetupCharacterForPopup");
    }
    if (!m_ScreenActive) return;
    UIScreen::HideMenu();
    if (UI* ui = UiInstance()) ui->FrontendCharacterUpdate();
    StopTask(kTickTask);
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &StarterPackPromoPopup::OnPurchaseComplete);
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
    }
}

void StarterPackPromoPopup::OnFrame() {
    if (m_ScreenActive && m_TestCharacterPositions && m_CharacterHandler) m_CharacterHandler->UpdateCharacterPosition();
}

void StarterPackPromoPopup::SetupCharacterForPopup() {
    m_CharacterHandler = std::make_unique<PopupCharacterHandler>();
    const int32_t index = CharacterManager::CurrentIndex();
    std::optional<CharacterManager::WindowDisplayData> placement;
    // The sign is tested before the cast, as a negative index would turn into a huge size_t. With
    // 5 entries, index 5 gets no placement.
    if (index >= 0 && static_cast<size_t>(index) < m_CharacterData.size()) placement = m_CharacterData[index];
    m_CharacterHandler->SetupCharacterForPopup(placement, index, "", "", "");
}

void StarterPackPromoPopup::OnPurchasePressed() {
    PromotionHour::BuyWhenOnline(m_IsValidPrice, [this] { PurchaseProduct(); });
}

void StarterPackPromoPopup::PurchaseProduct() {
    StoreManager* store = StoreManager::Instance().Get();
    GetItemIfNull();
    if (!store || !m_PromoItem) return;
    // Removing before adding keeps one registration, however often the button is pressed or the
    // store calls back.
    store->PurchaseComplete.Remove(this, &StarterPackPromoPopup::OnPurchaseComplete);
    store->PurchaseComplete.Add(this, &StarterPackPromoPopup::OnPurchaseComplete);
    // The callback may run after this call has returned, so it looks the popup up again instead of
    // relying on a bare this.
    const engine::Ref<StarterPackPromoPopup> self(this);
    const bool paid = store->Purchase(m_PromoItem, [self] {
        if (StarterPackPromoPopup* popup = self.Get()) popup->PurchaseProduct();
    });
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->SetStarterPackPromoVisible(false);
    // Paying raises no purchase event: the grant follows the payment here.
    if (paid) OnPurchaseComplete(nullptr, m_PromoItem);
}

// Reached from the store's event and directly from PurchaseProduct, which passes a null sender.
// Items are matched by id, not by pointer.
void StarterPackPromoPopup::OnPurchaseComplete(StoreManager*, StoreItemPtr item) {
    // Another purchase (a coin pack bought on the way here) is not this one.
    if (!item || !m_PromoItem || item->ItemId != m_PromoItem->ItemId) return;
    DebugLog("OnPurchaseComplete");
    StoreManager* store = StoreManager::Instance().Get();
    if (store) {
        store->PurchaseComplete.Remove(this, &StarterPackPromoPopup::OnPurchaseComplete);
        store->RewardDispatch(m_PromoStoreFront, m_PromoItem);
        // Owning the pack ends the promotion for good.
        store->MarkAsPurchased(m_PromoItem);
    }
    const MetricsParams purchased{{"Purchased", "1"}};
    MetricsManager::LogEvent("StarterPackPromo", "Purchased", &purchased);
    HideMenu();
}

}  // namespace game

/*
 * Runs the sale popups: a queued message delivers a bulletin, which fills the labels, icons and
 * buy button and sets the end time that is checked on each frame. The found cost texts link the
 * steps: filling the popup writes them, the readiness check needs the old one, and the saving
 * label is computed from both. While shown, the popup listens for completed purchases and closes
 * on one. The template's members are defined here and instantiated at the end for each popup type.
 */
#include "store/sales/SalePopupBase.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "backend/bulletins/GameBulletins.h"  // IWYU pragma: keep: the sale read here is declared ahead in the header
#include "backend/clock/TamNetTime.h"
#include "backend/store/StoreMessages.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/sales/FlashSalePopup.h"
#include "store/sales/PushSalePopup.h"
#include "store/shop/ShopBase.h"
#include "store/shop/ShopPage.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

using TamNetClient::Store::Core::Currency;
using TamNetClient::Store::Core::CurrencyAmount;
using TamNetClient::Store::Core::StoreCostPackage;

namespace {

constexpr std::string_view kSaleFront = "FlashSale";
constexpr int64_t kDebugSaleMinutes = 60;

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

void SetSprite(const engine::Ref<engine::Sprite>& sprite, std::string_view name) {
    if (engine::Sprite* target = sprite.Get()) target->SetSpriteName(name);
}

// The pointer still belongs to the cost array; a missing array, an empty one and an empty first
// entry all give null.
const StoreCostPackage* FirstCost(const TamNetClient::WireArray<TamNetClient::WireRef<StoreCostPackage>>& costs) {
    return costs && !costs->empty() ? costs->front().get() : nullptr;
}

/// The first cost's price when it is in coins or gems.
std::optional<CurrencyAmount> CoinOrGemPrice(
    const TamNetClient::WireArray<TamNetClient::WireRef<StoreCostPackage>>& costs) {
    const StoreCostPackage* cost = FirstCost(costs);
    const auto price = cost ? cost->Price() : std::nullopt;
    return price && price->IsCoinsOrGems() ? price : std::nullopt;
}

/// A price's amount as text; "" without one.
std::string AmountText(const std::optional<CurrencyAmount>& price) {
    return price ? fmt::format("{}", price->amount) : std::string();
}

/// A cost text as a number: only digits, '.', ',' and '-' are kept, and ',' groups thousands.
std::optional<double> ParseCost(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') kept += c;
    }
    if (kept.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
    // The whole kept text must be one number: "1,250" becomes 1250, but "5-3" stops at the '-' and
    // gives none.
    if (error != std::errc() || end != kept.data() + kept.size()) return std::nullopt;
    return value;
}

}  // namespace

// Gives none when a cost does not parse or the old cost is 0, which would divide by zero. A dearer
// new cost gives a negative result: 100 to 120 is -20.
std::optional<int32_t> SalePercentage(std::string_view oldCost, std::string_view newCost) {
    const std::optional<double> before = ParseCost(oldCost);
    const std::optional<double> after = ParseCost(newCost);
    if (!before || !after || *before == 0) return std::nullopt;
    // In hundredths first, so that amounts of whole coins give exact halves (8 -> 7 saves 12.5%).
    const auto percent = static_cast<float>((*before - *after) * 100.0 / *before);
    // 8 to 7 saves 12.5 and gives 12, while 8 to 5 saves 37.5 and gives 38.
    return static_cast<int32_t>(std::nearbyint(percent));  // the default rounding mode sends halves to even
}

template <class T>
void SalePopupBase<T>::ShowMenu() {
    SetText(m_SaveLabel, "");
    CheckReadyToUpdatePanelPrices();
    if (StoreManager* store = StoreManager::Instance().Get()) {
        // Removed before it is added, so that showing the popup again without hiding it does not
        // leave two subscriptions and handle a purchase twice.
        store->PurchaseComplete.Remove(this, &SalePopupBase::PurchaseComplete);
        store->PurchaseComplete.Add(this, &SalePopupBase::PurchaseComplete);
    }
    if (_activeSale) SetupFromBulletin(_activeSale);
    UIScreen::ShowMenu();
}

template <class T>
void SalePopupBase<T>::HideMenu() {
    UIScreen::HideMenu();
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &SalePopupBase::PurchaseComplete);
    }
}

template <class T>
void SalePopupBase<T>::OnFrame() {
    if (!this->m_ScreenActive) return;
    // The end is checked only while the screen is active. HideMenu is virtual, so the derived
    // popup's own closing work runs here as well; dropping the sale then keeps the next ShowMenu
    // from setting it up again.
    if (_targetTime < TamNetTime::UtcNow()) {
        HideMenu();
        _activeSale = nullptr;
    }
}

// The purchased item is not looked at, so any purchase completed while the popup listens closes
// it. The popup is then filled again from the same sale.
template <class T>
void SalePopupBase<T>::PurchaseComplete(StoreManager*, StoreItemPtr) {
    HideMenu();
    if (_activeSale) SetupFromBulletin(_activeSale);
}

// Returns true only when the popup was filled from a running sale with an item. An ended sale or
// one without an item is also dropped from _activeSale.
template <class T>
bool SalePopupBase<T>::SetupFromBulletin(const std::shared_ptr<SalesBulletin>& sb) {
    _activeSale = sb;
    newCostFound = "";
    oldCostFound = "";
    if (!sb) return false;
    _targetTime = TamNetTime::EpochToDateTime(sb->EndTimestamp, false);
    if (_targetTime < TamNetTime::UtcNow()) {
        _activeSale = nullptr;
        return false;
    }
    const StoreItemPtr item = sb->RewardItem;
    if (!item) {
        // A sale of no item offers nothing to buy.
        engine::Log::Error("[SalePopupBase] A sale without an item: {}", sb->Identifier.value_or(""));
        // Callers pass _activeSale itself by reference, so this reset can empty `sb` too. Anything
        // needed from the sale, such as the identifier logged above, must be read before it.
        _activeSale = nullptr;
        return false;
    }
    const std::string name = ShopBase::RemapIAP(item->Name.value_or(""));
    if (PriceRewardLabel* newCost = m_NewCost.Get()) newCost->SetFromItem(*item);
    newCostFound = AmountText(CoinOrGemPrice(item->Costs));

    const std::optional<CurrencyAmount> oldPrice = CoinOrGemPrice(sb->OldCosts);
    if (PriceRewardLabel* label = m_OldCost.Get(); label && oldPrice)
        label->Set(PriceRewardLabel::AmountText(oldPrice->amount), oldPrice->currency);
    // Without an old price in coins or gems this text is empty, and ReadyToDisplayMessage then
    // keeps refusing the sale.
    oldCostFound = AmountText(oldPrice);

    SetText(m_NameLabel, LocalisationManager::Text(fmt::format("Store_{}", name)));
    SetText(m_Quantity, "");
    const auto grant = item->FirstGrant();
    if (grant) {
        SetText(m_Quantity, "x" + LocalisationManager::Number(grant->amount));
        SetSprite(m_PopupIcon, grant->currency == Currency::Coins ? "Icon_Graphic_Coin" : "Icon_Graphic_Gem");
    }
    // The currency icon stands beside the amount: a pack of boards has neither, rather than a coin with no figure.
    if (engine::Sprite* icon = m_PopupIcon.Get()) icon->SetEnabled(grant.has_value());
    SetSprite(m_ProductIcon, StoreItemExtensions::GetSpriteName(*item));

    engine::Button* buy = m_BuyButton.Get();
    if (ShopPage* shop = ShopPage::Instance().Get()) {
        shop->SetupBuyButtonFull(buy ? &buy->GetSceneObject() : nullptr, item, kSaleFront, nullptr);
    } else if (buy) {
        // A scene without the shop still sells through the store's buy action.
        buy->SetOnClick([item] {
            if (StoreManager* store = StoreManager::Instance().Get())
                store->ShopBuyCallback(item, std::string(kSaleFront));
        });
    }
    return true;
}

template <class T>
void SalePopupBase<T>::MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) {
    if (!msg) return;
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // exact type only, so a sender must store a pointer to the base bulletin, not to a derived
    // one.
    const auto* sale = std::any_cast<std::shared_ptr<SalesBulletin>>(&msg->messageData);
    if (!sale || !*sale) {
        engine::Log::Error("[SalePopupBase] Expected some server data with the MessageManager MessageData for:{}",
                           this->GetSceneObject().GetName());
        return;
    }
    _activeSale = *sale;
    // Filling comes first, because the price check below reads the cost texts it writes.
    SetupFromBulletin(_activeSale);
    CheckReadyToUpdatePanelPrices();
}

template <class T>
bool SalePopupBase<T>::ReadyToDisplayMessage() {
    // Needs both an old price in coins or gems and a new-cost label that has received its costs.
    const PriceRewardLabel* newCost = m_NewCost.Get();
    return oldCostFound && !oldCostFound->empty() && newCost && newCost->HasReceivedCosts;
}

template <class T>
void SalePopupBase<T>::OnTestMessage(std::any& messageData) {
    messageData = GetDebugBulletin();
}

template <class T>
std::shared_ptr<typename SalePopupBase<T>::SalesBulletin> SalePopupBase<T>::GetDebugBulletin() {
    if (debugSalesBulletinJSON.empty()) {
        engine::Log::Error("[SalePopupBase] No debug sale text on {}", this->GetSceneObject().GetName());
        return nullptr;
    }
    const std::optional<engine::Json> parsed = engine::Json::Parse(debugSalesBulletinJSON);
    if (!parsed || !parsed->IsObject()) return nullptr;
    auto sale = std::make_shared<SalesBulletin>();
    sale->Deserialise(*parsed);
    const int64_t now = TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), true);
    sale->StartTimestamp = now;
    // 60 * 60'000 is 3'600'000 ms, so the debug sale runs for an hour from now, whatever times its
    // text holds.
    sale->EndTimestamp = now + kDebugSaleMinutes * 60'000;
    return sale;
}

template <class T>
void SalePopupBase<T>::CheckReadyToUpdatePanelPrices() {
    engine::Log::Info("[FLASHSALE] CheckReadyToShow");
    if (!ReadyToDisplayMessage()) return;
    const auto* item = _activeSale ? _activeSale->RewardItem.get() : nullptr;
    const StoreCostPackage* now = item ? FirstCost(item->Costs) : nullptr;
    const StoreCostPackage* before = _activeSale ? FirstCost(_activeSale->OldCosts) : nullptr;
    std::optional<int32_t> percent;
    // Both costs must exist and be of the same package type, since a percentage between different
    // kinds of cost would mean nothing.
    if (now && before && typeid(*now) == typeid(*before)) {
        percent = SalePercentage(oldCostFound.value_or(""), newCostFound.value_or(""));
    }
    if (!percent) {
        SetText(m_SaveLabel, "");
        return;
    }
    std::string format = LocalisationManager::Text("SavePercent");
    // The localised text may contain line breaks; they become spaces so that the saving stays on
    // one line.
    std::ranges::replace(format, '\n', ' ');
    SetText(m_SaveLabel, engine::Format(format, *percent));
}

// A new popup type built on this base needs its own line here, or its members will not link.
template class SalePopupBase<FlashSalePopup>;
template class SalePopupBase<PushSalePopup>;

}  // namespace game

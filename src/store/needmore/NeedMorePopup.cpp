/*
 * Offers a currency pack when a purchase falls short, and repeats that purchase once a pack is
 * bought. DisplayPanel stores the retry, works out the shortfall, picks a pack from the "Currency"
 * front and starts listening to PurchaseComplete. OnPurchaseComplete then closes the popup and
 * runs the retry. When no pack covers the shortfall the retry is dropped, and hiding the popup
 * ends the listening.
 */
#include "store/needmore/NeedMorePopup.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/core/StoreManager.h"
#include "store/shop/StoreItemTile.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

using TamNetClient::Store::Core::Currency;

DESCRIBE(NeedMorePopup, UIScreen) {
    FIELD(m_dialogIcon);
    FIELD(m_title);
    FIELD(m_msg);
    FIELD(m_ItemTile);
}

namespace {

/// The coins or gems that the pack's first reward grants; none when it grants the other currency.
std::optional<int32_t> PackAmount(const TamNetClient::Store::Core::StoreItem& item, bool coins) {
    const auto grant = item.FirstGrant();
    if (!grant || grant->currency != (coins ? Currency::Coins : Currency::Gems)) return std::nullopt;
    return grant->amount;
}

/// The currency that the item's first cost is paid in, if coins or gems.
std::optional<NeedMorePopup::ECurrencyType> PaidIn(const TamNetClient::Store::Core::StoreItem& item) {
    const auto price = item.Price();
    // Empty for a pack without a price or one paid in anything but coins or gems.
    if (!price || !price->IsCoinsOrGems()) return std::nullopt;
    return price->currency == Currency::Coins ? NeedMorePopup::ECurrencyType::Coins
                                              : NeedMorePopup::ECurrencyType::Gems;
}

}  // namespace

// Can be called while the popup is already open, when the offered pack itself could not be paid
// for. State left from the earlier offer is therefore read first and then replaced.
void NeedMorePopup::DisplayPanel(ECurrencyType type, int32_t required, engine::Callback<> retry) {
    const bool coins = type == ECurrencyType::Coins;
    const std::string_view icon = coins ? "Icon_Graphic_Coin" : "Icon_Graphic_Gem";
    const std::string_view currency = coins ? "Coins" : "Gems";
    retryPurchaseCallback = std::move(retry);
    int32_t balance = 0;
    if (const User* user = User::Instance().Get())
        user->GetSetting(coins ? StoreManager::kCoinsKey : StoreManager::kGemsKey, balance);

    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    if (engine::Label* title = m_title.Get()) {
        title->SetText(texts ? texts->FormatLocalisation("BuyMoreGeneric", texts->GetLocalisation(currency))
                             : std::string("BuyMoreGeneric"));
    }
    if (engine::Label* message = m_msg.Get()) {
        message->SetText(texts ? texts->GetLocalisation("NotEnoughCoins") : std::string("NotEnoughCoins"));
    }
    if (engine::Sprite* sprite = m_dialogIcon.Get(); sprite && UiInstance()) UiInstance()->SetSprite(sprite, icon);

    // The offered pack itself fell short: a pack paid for in what the player already lacks would only send them
    // back to the popup they came from, for ever.
    const std::optional<ECurrencyType> lacking =
        IsScreenActive() && m_Offer ? std::optional<ECurrencyType>(m_OfferedFor) : std::nullopt;
    ShowOffer(nullptr);
    StopListening();
    const StoreManager* store = StoreManager::Instance().Get();
    const auto front = store ? store->FindStoreFront("Currency") : nullptr;
    // With nothing to sell the popup still opens with its title and message, but without a tile or
    // a retry.
    if (!front || !front->Items || front->Items->empty()) {
        retryPurchaseCallback.Reset();
        ShowMenu();
        return;
    }
    // Example: a price of 1000 with a balance of 300 leaves 700. Of packs with 500, 1200 and 3000,
    // the candidate becomes 1200, the smallest that covers it, and 3000 is remembered as the
    // biggest. With the 500 pack alone there is no candidate, and that pack is offered without a
    // retry.
    const int32_t shortfall = required - balance;
    StoreItemPtr candidate;
    StoreItemPtr biggest;
    int32_t candidateAmount = 0;
    int32_t biggestAmount = 0;
    for (const StoreItemPtr& item : *front->Items) {
        if (!item || !item->ItemEnabled) continue;
        const std::optional<int32_t> amount = PackAmount(*item, coins);
        // The test of `lacking` itself is needed: two empty optionals compare equal, so without it
        // every pack not paid in coins or gems would be skipped on an ordinary call.
        if (!amount || (lacking && PaidIn(*item) == lacking)) continue;
        if (*amount > shortfall && (!candidate || *amount < candidateAmount)) {
            candidate = item;
            candidateAmount = *amount;
        }
        if (!biggest || *amount > biggestAmount) {
            biggest = item;
            biggestAmount = *amount;
        }
    }
    if (!candidate) {
        // Even the biggest pack does not cover it, so nothing is repeated afterwards.
        retryPurchaseCallback.Reset();
        candidate = biggest;
    }
    if (candidate) {
        ShowOffer(candidate);
        m_OfferedFor = type;
        if (StoreManager* listening = StoreManager::Instance().Get()) {
            // Removing before adding keeps the popup subscribed once, so a purchase cannot run the
            // retry twice.
            listening->PurchaseComplete.Remove(this, &NeedMorePopup::OnPurchaseComplete);
            listening->PurchaseComplete.Add(this, &NeedMorePopup::OnPurchaseComplete);
        }
    }
    ShowMenu();
}

// The offer is stored before the tile is looked up, so it is known even when no tile is set. Null
// clears the offer and hides the tile.
void NeedMorePopup::ShowOffer(const StoreItemPtr& pack) {
    m_Offer = pack;
    StoreItemTile* tile = m_ItemTile.Get();
    if (!tile) return;
    tile->GetSceneObject().SetActive(pack != nullptr);
    if (pack) tile->Init(pack, "Currency");
}

void NeedMorePopup::ShowMenu() {
    UIScreen::ShowMenu();
    // While the popup is open the store's active location is Popup; HideMenu sets it to Unknown.
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
}

void NeedMorePopup::HideMenu() {
    UIScreen::HideMenu();
    // Closing the popup gives up the retry's trigger: a purchase made later elsewhere must not
    // repeat this one.
    StopListening();
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
}

void NeedMorePopup::StopListening() {
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &NeedMorePopup::OnPurchaseComplete);
    }
}

void NeedMorePopup::OnPurchaseComplete(StoreManager* sender, StoreItemPtr item) {
    StopListening();
    // Hidden before the retry runs, because the retry may open this popup again and a later hide
    // would close the new offer.
    HideMenu();
    const MetricsParams params{{"Item", item ? item->Name.value_or("") : ""}};
    MetricsManager::LogEvent("Economy", "NeedMorePurchase", &params);
    // A copy: the retry may fall short again and fill this popup anew.
    const engine::Callback<> retry = retryPurchaseCallback;
    // Reset before the call, not after it: a retry that falls short stores a new callback here
    // through DisplayPanel, and a late reset would erase it.
    retryPurchaseCallback.Reset();
    retry();
}

}  // namespace game

/*
 * Holds the delivered catalogue and turns a tap on a tile into a paid, granted and announced item.
 * The lookups share two walkers, one over fronts and one over a front's items, which skip null
 * entries and stop at the first match. A purchase runs from ShopBuyCallback through Purchase to
 * PayWith, which changes the saved balance; only after that succeeds are rewards dispatched and
 * listeners told. A shortfall ends the run early and hands the popup a callback that starts it
 * again from the top.
 */
#include "store/core/StoreManager.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionManager.h"
#include "store/needmore/NeedMorePopup.h"
#include "store/shop/PurchaseTutorial.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

using TamNetClient::Rumblerun2::StoreItems::ItemReferenceReward;
using TamNetClient::Store::Core::StoreFront;
using TamNetClient::Store::Core::StoreItem;

// "ShopBuyCallback" takes two arguments, so screens bind it in code rather than by name.
DESCRIBE(StoreManager, engine::Component) {}

// The switch has no default, so a compiler that checks enum switches can point out a location
// added without a name. Unknown and values outside the enum share the final return.
std::string_view StoreLocationName(StoreManager::StoreLocation location) {
    switch (location) {
        case StoreManager::StoreLocation::Menu_Store:
            return "Menu_Store";
        case StoreManager::StoreLocation::Results_Store:
            return "Results_Store";
        case StoreManager::StoreLocation::Popup:
            return "Popup";
        case StoreManager::StoreLocation::Unknown:
            break;
    }
    return "Unknown";
}

void StoreManager::OnCreated() {
    SingletonComponent::OnCreated();
    // Lets the save layer turn an item name into an id. The lambda captures nothing and asks for
    // the instance on each call, so it holds no pointer to this manager; without a manager or a
    // matching item it answers none.
    User::SetItemIdLookup([](std::string_view name) -> std::optional<int32_t> {
        const StoreManager* store = Instance().Get();
        const StoreItemPtr item = store ? store->FindItemName(name) : nullptr;
        if (!item) return std::nullopt;
        return item->ItemId;
    });
}

// Lookups.

namespace {

// The visitor returns true to stop. An undelivered catalogue visits nothing, which is why the
// lookups built on this need no check of their own.
template <class Visit>
void ForEachFront(const StoreManager::Fronts& fronts, Visit&& visit) {
    if (!fronts) return;
    for (const StoreManager::StoreFrontPtr& front : *fronts) {
        if (front && visit(front)) return;
    }
}

// Returns a shared copy of the pointer, so the item found stays alive for the caller even if a
// later delivery replaces the catalogue.
template <class Match>
StoreItemPtr FindIn(const StoreFront* front, Match&& match) {
    if (!front || !front->Items) return nullptr;
    for (const StoreItemPtr& item : *front->Items) {
        if (item && match(*item)) return item;
    }
    return nullptr;
}

bool HasName(const std::optional<std::string>& held, std::string_view name) {
    return held && *held == name;
}

}  // namespace

StoreManager::StoreFrontPtr StoreManager::FindStoreFront(std::string_view name) const {
    StoreFrontPtr found;
    ForEachFront(m_StoreFrontList, [&](const StoreFrontPtr& front) {
        if (HasName(front->Name, name)) found = front;
        return found != nullptr;
    });
    return found;
}

// Finds the front that sells the item. If an id is listed in two fronts, the earlier front in the
// catalogue wins.
StoreManager::StoreFrontPtr StoreManager::FindStoreFront(int32_t itemId) const {
    StoreFrontPtr found;
    ForEachFront(m_StoreFrontList, [&](const StoreFrontPtr& front) {
        if (FindIn(front.get(), [&](const StoreItem& item) { return item.ItemId == itemId; })) found = front;
        return found != nullptr;
    });
    return found;
}

StoreItemPtr StoreManager::FindItemID(std::string_view front, int32_t id) const {
    // The front is held by a temporary that lives until the end of this statement, so the raw
    // pointer is valid for the whole search.
    return FindIn(FindStoreFront(front).get(), [&](const StoreItem& item) { return item.ItemId == id; });
}

StoreItemPtr StoreManager::FindItemID(int32_t id) const {
    StoreItemPtr found;
    ForEachFront(m_StoreFrontList, [&](const StoreFrontPtr& front) {
        found = FindIn(front.get(), [&](const StoreItem& item) { return item.ItemId == id; });
        return found != nullptr;
    });
    return found;
}

StoreItemPtr StoreManager::FindItemName(std::string_view front, std::string_view name) const {
    // An empty front name finds nothing; it does not widen the search to the whole catalogue.
    if (front.empty()) return nullptr;
    return FindIn(FindStoreFront(front).get(), [&](const StoreItem& item) { return HasName(item.Name, name); });
}

StoreItemPtr StoreManager::FindItemName(std::string_view name) const {
    StoreItemPtr found;
    ForEachFront(m_StoreFrontList, [&](const StoreFrontPtr& front) {
        found = FindIn(front.get(), [&](const StoreItem& item) { return HasName(item.Name, name); });
        return found != nullptr;
    });
    return found;
}

int32_t StoreManager::FindItemIndex(std::string_view front, int32_t id) const {
    const StoreFrontPtr found = FindStoreFront(front);
    if (!found || !found->Items) return -1;
    // Null entries keep their place in the count, so the result can index the front's Items
    // directly.
    for (size_t i = 0; i < found->Items->size(); ++i) {
        const StoreItemPtr& item = (*found->Items)[i];
        if (item && item->ItemId == id) return static_cast<int32_t>(i);
    }
    return -1;
}

// References resolve by front and item name, not by id, so renaming an item in the catalogue
// breaks the references to it.
StoreItemPtr StoreManager::FindItemFromReference(const ItemReferenceReward* reference) const {
    if (!reference) return nullptr;
    if (!reference->ItemRef) return nullptr;
    return FindItemName(reference->StoreRef.value_or(""), *reference->ItemRef);
}

StoreItemPtr StoreManager::FindItemUpgrade(const StoreFront* front, std::string_view name, int32_t level) const {
    using TamNetClient::Rumblerun2::StoreItems::GenericUpgrade;
    // Levels of one upgrade share a name and differ in their reward, so the name alone is not
    // enough. Only the first reward is looked at: an upgrade record placed second is not found.
    return FindIn(front, [&](const StoreItem& item) {
        if (!HasName(item.Name, name) || !item.Rewards || item.Rewards->empty()) return false;
        const auto* upgrade = dynamic_cast<const GenericUpgrade*>(item.Rewards->front().get());
        return upgrade && upgrade->Level == level;
    });
}

// Buying.

void StoreManager::InitStore(Fronts fronts) {
    // An empty delivery keeps the old list, but the steps below still run against it. The list has
    // to be replaced first, because the ownership checks look items up in it.
    if (fronts) m_StoreFrontList = std::move(fronts);
    User* user = User::Instance().Get();
    UI* ui = UI::Instance().Get();
    const auto owned = [&](std::string_view front, std::string_view name) {
        const StoreItemPtr item = FindItemName(front, name);
        return item && user && user->CheckPurchase(item->ItemId);
    };
    // The doubler can be sold from either front, and owning one of the two is enough. The flag is
    // only switched on here; a delivery without these items does not clear it.
    if (ui && (owned("BoostIAP", "DoubleCoins") || owned("Discounts", "DoubleCoins_Discount"))) {
        ui->m_DoubleCoinIAP = true;
    }
    // A new catalogue has none of the current event's prices yet.
    if (const DailyEventManager* events = DailyEventManager::Instance().Get(); events && events->currentEvent) {
        events->currentEvent->ApplyItemDiscounts();
    }
}

// Anything other than Gems maps to the coin balance, so a caller has to rule out other currencies
// first, as Purchase does with IsCoinsOrGems.
std::string_view StoreManager::BalanceKey(TamNetClient::Store::Core::Currency currency) {
    return currency == TamNetClient::Store::Core::Currency::Gems ? kGemsKey : kCoinsKey;
}

bool StoreManager::Purchase(const StoreItemPtr& item, const RetryCallback& retryPurchaseCallback) {
    using TamNetClient::Store::Core::Currency;
    if (!item) {
        engine::Log::Error("StoreManager.Purchase - StoreItem = null");
        return false;
    }
    if (const auto price = item->Price(); price && price->IsCoinsOrGems()) {
        return PayWith(item, BalanceKey(price->currency), price->amount, price->currency == Currency::Coins,
                       retryPurchaseCallback);
    }
    // Reached when the item has no price or costs something other than coins or gems. The player
    // is told, and nothing is charged.
    if (Message* message = Message::Instance().Get()) {
        message->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"),
                                      LocalisationManager::Text("Error_CostType"), {});
    }
    return false;
}

// The checks come before the first write, so a refused payment leaves the save untouched. Returns
// true only once the price has been taken.
bool StoreManager::PayWith(const StoreItemPtr& item, std::string_view key, int32_t price, bool coins,
                           const RetryCallback& retry) {
    User* user = User::Instance().Get();
    if (!user) return false;
    int32_t balance = 0;
    user->GetSetting(key, balance);
    // A negative price would pay the player: refuse it as the catalogue's fault.
    if (price < 0) {
        engine::Log::Error("Refusing a negative price for {}", item->Name.value_or(""));
        return false;
    }
    // An exact balance is enough: 500 coins pay a price of 500 and leave 0. With 300 coins the
    // popup opens and receives the full price of 500, not the missing 200.
    if (balance < price) {
        if (NeedMorePopup* popup = NeedMorePopup::Instance().Get()) {
            popup->DisplayPanel(coins ? NeedMorePopup::ECurrencyType::Coins : NeedMorePopup::ECurrencyType::Gems, price,
                                retry);
        }
        return false;
    }
    // The price is now between 0 and the balance, so the subtraction can neither overflow nor
    // leave a negative balance.
    user->SetSetting(key, balance - price);
    // Ownership is recorded as part of paying, before ShopBuyCallback dispatches the rewards.
    if (!item->Consumable) MarkAsPurchased(item);
    const MetricsParams location{{"ItemID", item->Name.value_or("")},
                                 {"Location", std::string(StoreLocationName(ActiveStoreLocation))}};
    MetricsManager::LogEvent("Misc", "Purchase_Location", &location);
    // Only coins count towards the spending mission, and by the amount paid, not by the number of
    // purchases.
    if (coins) {
        if (MissionManager* missions = MissionManager::Instance().Get()) {
            missions->IncrementMissionScore(Mission::EObjectiveType::k_spendCoins, price);
        }
    }
    return true;
}

// The item and front are copies of the caller's own: granting the item may refresh the tile that holds them.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void StoreManager::ShopBuyCallback(StoreItemPtr item, std::string storeFront) {
    // Every purchase stands among the errors, so that the debug console's error page lists what was bought.
    engine::Log::Error("shopbuy {} : {}", item ? item->Name.value_or("") : "", storeFront);
    const engine::Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance();
    // A free tutorial purchase bypasses Purchase entirely: no balance is read or changed, and
    // neither the location event nor the mission progress in PayWith happens.
    const bool tutorialFree = tutorial && tutorial->IsPurchaseFree();
    if (!tutorialFree) {
        engine::Ref<StoreManager> self(this);
        // The retry may run long after this call has returned, so it owns copies of the item and
        // front name and checks that the manager still exists. It repeats the whole callback, so
        // the balance is checked again and the grant happens in that later call.
        const RetryCallback retry = [self, item, storeFront] {
            if (StoreManager* store = self.Get()) store->ShopBuyCallback(item, storeFront);
        };
        // Leaving here keeps an unpaid item from being granted or announced.
        if (!Purchase(item, retry)) return;
    }
    // Granting comes before announcing, so listeners that read the save see the purchase already
    // applied.
    RewardDispatch(storeFront, item);
    OnPurchaseComplete(item);
}

void StoreManager::OnPurchaseComplete(const StoreItemPtr& item) {
    // Handlers run inside this call, so the buy action does not return until they have finished.
    if (!PurchaseComplete.IsEmpty()) PurchaseComplete.Raise(this, item);
}

}  // namespace game

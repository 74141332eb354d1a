/*
 * Describes the store's wire classes field by field and implements the client-side discount of a
 * store item. An item's current price is the first entry of Costs; applying a discount parks the
 * original list in CostsAlt and puts a new list in Costs, and removing it moves the original back.
 * The discount code relies on the virtual Price() of each cost, so it tells coins and gems apart
 * without casting.
 */
#include "backend/store/StoreMessages.h"

#include <cmath>

#include "engine/log/Log.h"

namespace game::TamNetClient {

namespace Store::Core {

DESCRIBE(TamNetClient::Store::Core::StoreCostPackage, TamNetObject) {}

DESCRIBE(TamNetClient::Store::Core::StoreRewardPackage, TamNetObject) {}

namespace {

// (1 - discount) * amount in single precision, to the nearest integer with halves to even.
int32_t Discounted(int32_t amount, float discount) {
    // With a discount of 0.25, 150 gives 112.5 and becomes 112, while 250 gives 187.5 and becomes
    // 188, because a half goes to the even neighbour under the default rounding mode.
    const float scaled = (1.0f - discount) * static_cast<float>(amount);
    return static_cast<int32_t>(std::nearbyint(scaled));
}

}  // namespace

// Price() is not overridden for this cost, so it reports no currency and a discount passes it
// through unchanged.
DESCRIBE(TamNetClient::Store::Core::InAppPurchaseCost, StoreCostPackage) {
    FIELD(iOS);
    FIELD(GooglePlay);
    FIELD(Amazon);
    FIELD(IsNonConsumable);
}

// CostsAlt, the two fractions and the discount flag are client state and have no entry in this
// list.
DESCRIBE(TamNetClient::Store::Core::StoreItem, TamNetObject) {
    FIELD(ItemId);
    FIELD(Name);
    FIELD(ItemEnabled);
    FIELD(Consumable);
    FIELD(Costs);
    FIELD(Rewards);
    FIELD(MetaTag);
}

void StoreItem::SetDiscountedCosts(float coinDiscount, float gemDiscount) {
    using Rumblerun2::StoreItems::CoinPackage;
    using Rumblerun2::StoreItems::GemPackage;
    // This refers to CostsAlt when a discount is active and to Costs otherwise, so the new list is
    // built separately and Costs is replaced only after the loop.
    const WireArray<WireRef<StoreCostPackage>>& source = GetUndiscountedCosts();
    WireArray<WireRef<StoreCostPackage>> discounted;
    bool sawCoins = false;
    bool sawGems = false;
    if (source) {
        discounted.emplace();
        for (const WireRef<StoreCostPackage>& cost : *source) {
            if (!cost) continue;
            const std::optional<CurrencyAmount> price = cost->Price();
            if (price && price->currency == Currency::Coins) {
                sawCoins = true;
                // The cost is dropped, not set to zero. With costs of 100 coins and 10 gems,
                // discounts of 0.25 and 0.99 leave just 75 coins; if every cost is dropped the
                // list is empty and Price() returns none.
                if (coinDiscount >= kFreeDiscount) continue;
                // A new package is made because the parked list shares its cost objects with
                // Costs; changing the amount in place would alter the undiscounted price too.
                auto coins = std::make_shared<CoinPackage>();
                coins->Coins = Discounted(price->amount, coinDiscount);
                discounted->push_back(std::move(coins));
            } else if (price && price->currency == Currency::Gems) {
                sawGems = true;
                if (gemDiscount >= kFreeDiscount) continue;
                auto gems = std::make_shared<GemPackage>();
                gems->Gems = Discounted(price->amount, gemDiscount);
                discounted->push_back(std::move(gems));
            } else {
                // Token prices, real-money costs and sign-in costs land here and are shared with
                // the undiscounted list.
                discounted->push_back(cost);
            }
        }
    }
    // Only the first discount saves the list. On a second call Costs already holds discounted
    // prices, and saving them would lose the originals.
    if (!m_IsDiscounted) CostsAlt = Costs;
    m_IsDiscounted = true;
    Costs = std::move(discounted);
    // A fraction is recorded only if a cost in that currency was found, so an item priced in gems
    // alone reports a coin discount of 0.
    m_CoinDiscount = sawCoins ? coinDiscount : 0;
    m_GemDiscount = sawGems ? gemDiscount : 0;
}

void StoreItem::SetDiscountedCosts(WireArray<WireRef<StoreCostPackage>> costs) {
    if (!m_IsDiscounted) CostsAlt = Costs;
    m_IsDiscounted = true;
    Costs = std::move(costs);
}

void StoreItem::RemoveDiscount() {
    if (!m_IsDiscounted) {
        engine::Log::Error("Discount already removed from StoreItem: {}", Name.value_or(""));
        return;
    }
    Costs = std::move(CostsAlt);
    // A moved-from optional still holds a value, so it is cleared explicitly.
    CostsAlt.reset();
    m_IsDiscounted = false;
    m_CoinDiscount = 0;
    m_GemDiscount = 0;
}

const WireArray<WireRef<StoreCostPackage>>& StoreItem::GetUndiscountedCosts() const {
    // The flag decides, not whether CostsAlt is set, since an item without costs can be discounted
    // too and then has an unset CostsAlt.
    return m_IsDiscounted ? CostsAlt : Costs;
}

std::optional<CurrencyAmount> StoreItem::Price() const {
    // An unset list, an empty list and a null first entry all give none. Costs is the current
    // list, so this is the discounted price while a discount is active.
    if (!Costs || Costs->empty() || !Costs->front()) return std::nullopt;
    return Costs->front()->Price();
}

std::optional<CurrencyAmount> StoreItem::FirstGrant() const {
    if (!Rewards || Rewards->empty() || !Rewards->front()) return std::nullopt;
    return Rewards->front()->Grant();
}

DESCRIBE(TamNetClient::Store::Core::StoreFront, TamNetObject) {
    FIELD(StoreFrontId);
    FIELD(Name);
    FIELD(Items);
    FIELD(MetaTag);
}

DESCRIBE(TamNetClient::Store::Core::GetStoreFronts, TamNetRequest) {
    FIELD(ExcludeDoNotMigrate);
}

DESCRIBE(TamNetClient::Store::Core::GetStoreFrontsResponse, TamNetResponse) {
    FIELD(StoreFronts);
}

DESCRIBE(TamNetClient::Store::Core::PurchaseStoreItem, TamNetRequest) {
    FIELD(StoreFrontName);
    FIELD(ItemName);
}

// As a kind of TamNetError, it ends up in a request's error slot and not in its reply slot.
DESCRIBE(TamNetClient::Store::Core::PurchaseFailed, TamNetError) {}

}  // namespace Store::Core

namespace Store::Cache {

DESCRIBE(TamNetClient::Store::Cache::GetStoreDataVersion, TamNetRequest) {}

DESCRIBE(TamNetClient::Store::Cache::GetStoreDataVersionResponse, TamNetResponse) {
    FIELD(RevisionNumber);
    FIELD(CriticalVersion);
}

}  // namespace Store::Cache

namespace Rumblerun2::StoreItems {

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::CoinPackage, Store::Core::StoreCostPackage) {
    FIELD(Coins);
}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::GemPackage, Store::Core::StoreCostPackage) {
    FIELD(Gems);
}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::TokenPackage, Store::Core::StoreCostPackage) {
    FIELD(Tokens);
}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::FacebookPackage, Store::Core::StoreCostPackage) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::CoinRewardPackage, Store::Core::StoreRewardPackage) {
    FIELD(Coins);
}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::GemRewardPackage, Store::Core::StoreRewardPackage) {
    FIELD(Gems);
}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::GenericRewardPackage, Store::Core::StoreRewardPackage) {
    FIELD(Count);
}

// Adds no field of its own; the class tells which inventory the count belongs to.
DESCRIBE(TamNetClient::Rumblerun2::StoreItems::SkateboardRewardPackage, GenericRewardPackage) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::BoostStartRewardPackage, GenericRewardPackage) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::ScoreMultiplierBooster, GenericRewardPackage) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::GenericUpgrade, Store::Core::StoreRewardPackage) {
    FIELD(Level);
}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::RocketUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::MagnetUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::ScoreMultiplierUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::CoinMultiplerUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::InvincibilityUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::BoostStartUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::DoubleJumpUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::CoinBagUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::CoinJumpUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::SkateboardUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::VrokUpgrade, GenericUpgrade) {}

DESCRIBE(TamNetClient::Rumblerun2::StoreItems::ObjectTagRewardPackage, Store::Core::StoreRewardPackage) {
    FIELD(Tag);
}

// The target is given by two names, so it has to be looked up in the catalogue.
DESCRIBE(TamNetClient::Rumblerun2::StoreItems::ItemReferenceReward, Store::Core::StoreRewardPackage) {
    FIELD(ItemRef);
    FIELD(StoreRef);
}

}  // namespace Rumblerun2::StoreItems

}  // namespace game::TamNetClient

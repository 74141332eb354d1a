#include "backend/store/StoreMessages.h"

#include <cmath>

#include "engine/log/Log.h"

namespace game::TamNetClient {

namespace Store::Core {

namespace {

// (1 - discount) * amount in single precision, to the nearest integer with halves to even.
int32_t Discounted(int32_t amount, float discount) {
    const float scaled = (1.0f - discount) * static_cast<float>(amount);
    return static_cast<int32_t>(std::nearbyint(scaled));
}

}  // namespace

void InAppPurchaseCost::VisitFields(WireFields& fields) {
    fields.Field("iOS", iOS);
    fields.Field("GooglePlay", GooglePlay);
    fields.Field("Amazon", Amazon);
    fields.Field("IsNonConsumable", IsNonConsumable);
}

void StoreItem::VisitFields(WireFields& fields) {
    fields.Field("ItemId", ItemId);
    fields.Field("Name", Name);
    fields.Field("ItemEnabled", ItemEnabled);
    fields.Field("Consumable", Consumable);
    fields.Field("Costs", Costs);
    fields.Field("Rewards", Rewards);
    fields.Field("MetaTag", MetaTag);
}

void StoreItem::SetDiscountedCosts(float lCoinDiscount, float lGemDiscount) {
    using Rumblerun2::StoreItems::CoinPackage;
    using Rumblerun2::StoreItems::GemPackage;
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
                if (lCoinDiscount >= kFreeDiscount) continue;
                auto coins = std::make_shared<CoinPackage>();
                coins->Coins = Discounted(price->amount, lCoinDiscount);
                discounted->push_back(std::move(coins));
            } else if (price && price->currency == Currency::Gems) {
                sawGems = true;
                if (lGemDiscount >= kFreeDiscount) continue;
                auto gems = std::make_shared<GemPackage>();
                gems->Gems = Discounted(price->amount, lGemDiscount);
                discounted->push_back(std::move(gems));
            } else {
                discounted->push_back(cost);
            }
        }
    }
    if (!m_IsDiscounted) CostsAlt = Costs;
    m_IsDiscounted = true;
    Costs = std::move(discounted);
    m_CoinDiscount = sawCoins ? lCoinDiscount : 0;
    m_GemDiscount = sawGems ? lGemDiscount : 0;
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
    CostsAlt.reset();
    m_IsDiscounted = false;
    m_CoinDiscount = 0;
    m_GemDiscount = 0;
}

const WireArray<WireRef<StoreCostPackage>>& StoreItem::GetUndiscountedCosts() const {
    return m_IsDiscounted ? CostsAlt : Costs;
}

std::optional<CurrencyAmount> StoreItem::Price() const {
    if (!Costs || Costs->empty() || !Costs->front()) return std::nullopt;
    return Costs->front()->Price();
}

std::optional<CurrencyAmount> StoreItem::FirstGrant() const {
    if (!Rewards || Rewards->empty() || !Rewards->front()) return std::nullopt;
    return Rewards->front()->Grant();
}

void StoreFront::VisitFields(WireFields& fields) {
    fields.Field("StoreFrontId", StoreFrontId);
    fields.Field("Name", Name);
    fields.Field("Items", Items);
    fields.Field("MetaTag", MetaTag);
}

void GetStoreFronts::VisitFields(WireFields& fields) {
    fields.Field("ExcludeDoNotMigrate", ExcludeDoNotMigrate);
}

void GetStoreFrontsResponse::VisitFields(WireFields& fields) {
    fields.Field("StoreFronts", StoreFronts);
}

void PurchaseStoreItem::VisitFields(WireFields& fields) {
    fields.Field("StoreFrontName", StoreFrontName);
    fields.Field("ItemName", ItemName);
}

}  // namespace Store::Core

namespace Store::Cache {

void GetStoreDataVersionResponse::VisitFields(WireFields& fields) {
    fields.Field("RevisionNumber", RevisionNumber);
    fields.Field("CriticalVersion", CriticalVersion);
}

}  // namespace Store::Cache

namespace Rumblerun2::StoreItems {

void CoinPackage::VisitFields(WireFields& fields) {
    fields.Field("Coins", Coins);
}
void GemPackage::VisitFields(WireFields& fields) {
    fields.Field("Gems", Gems);
}
void TokenPackage::VisitFields(WireFields& fields) {
    fields.Field("Tokens", Tokens);
}
void CoinRewardPackage::VisitFields(WireFields& fields) {
    fields.Field("Coins", Coins);
}
void GemRewardPackage::VisitFields(WireFields& fields) {
    fields.Field("Gems", Gems);
}
void GenericRewardPackage::VisitFields(WireFields& fields) {
    fields.Field("Count", Count);
}
void GenericUpgrade::VisitFields(WireFields& fields) {
    fields.Field("Level", Level);
}
void ObjectTagRewardPackage::VisitFields(WireFields& fields) {
    fields.Field("Tag", Tag);
}
void ItemReferenceReward::VisitFields(WireFields& fields) {
    fields.Field("ItemRef", ItemRef);
    fields.Field("StoreRef", StoreRef);
}

}  // namespace Rumblerun2::StoreItems

}  // namespace game::TamNetClient

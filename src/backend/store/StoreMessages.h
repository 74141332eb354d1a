#pragma once
#include <cstdint>
#include <optional>

#include "backend/wire/TamNetCore.h"

namespace game::TamNetClient {

namespace Store::Core {

/// What the store counts prices and grants in. Coins and gems are the player's balances; tokens are counted per
/// character.
enum class Currency : uint8_t { Coins, Gems, Tokens };

/// An amount of one currency: what a cost asks, or what a reward grants.
struct CurrencyAmount {
    Currency currency = Currency::Coins;
    int32_t amount = 0;

    bool IsCoinsOrGems() const { return currency == Currency::Coins || currency == Currency::Gems; }
    bool operator==(const CurrencyAmount&) const = default;
};

/// Base of the ways to pay for an item.
class StoreCostPackage : public TamNetObject {
    TAMNET_WIRE("TamNetClient.Store.Core.StoreCostPackage")
public:
    /// The currency and amount this cost asks; none for a cost paid otherwise (real money, a sign-in).
    virtual std::optional<CurrencyAmount> Price() const { return std::nullopt; }
};

/// Base of what buying an item grants.
class StoreRewardPackage : public TamNetObject {
    TAMNET_WIRE("TamNetClient.Store.Core.StoreRewardPackage")
public:
    /// The currency and amount this reward grants; none for a reward of anything else.
    virtual std::optional<CurrencyAmount> Grant() const { return std::nullopt; }
};

/// A price in real money through the platform's store.
class InAppPurchaseCost : public StoreCostPackage {
    TAMNET_WIRE("TamNetClient.Store.Core.InAppPurchaseCost")
public:
    void VisitFields(WireFields& fields) override;

    WireString iOS;
    WireString GooglePlay;
    WireString Amazon;
    bool IsNonConsumable = false;
};

/// One item of a store front, with a client-side discount that never goes on the wire.
class StoreItem : public TamNetObject {
    TAMNET_WIRE("TamNetClient.Store.Core.StoreItem")
public:
    /// A discount this large or larger takes the price in that currency away altogether.
    static constexpr float kFreeDiscount = 0.99f;

    void VisitFields(WireFields& fields) override;

    /// Applies discounts given as fractions (0.25 takes a quarter off) to the undiscounted coin and gem costs;
    /// a second call starts again from the undiscounted costs. Other cost kinds are kept as they are.
    void SetDiscountedCosts(float lCoinDiscount, float lGemDiscount);
    /// Puts `costs` in place as the discount, keeping the undiscounted costs; the fractions stay as they were.
    void SetDiscountedCosts(WireArray<WireRef<StoreCostPackage>> costs);
    /// Restores the undiscounted costs; logs an error when no discount is applied.
    void RemoveDiscount();
    const WireArray<WireRef<StoreCostPackage>>& GetUndiscountedCosts() const;

    /// The price of the first cost, the one that is paid; none without costs or for a cost in no currency.
    std::optional<CurrencyAmount> Price() const;
    /// What the first reward grants; none without rewards or when it grants no currency.
    std::optional<CurrencyAmount> FirstGrant() const;

    float coinDiscount() const { return m_CoinDiscount; }
    float gemDiscount() const { return m_GemDiscount; }
    bool IsDiscounted() const { return m_IsDiscounted; }

    int32_t ItemId = 0;
    WireString Name;
    bool ItemEnabled = false;
    bool Consumable = false;
    WireArray<WireRef<StoreCostPackage>> Costs;
    WireArray<WireRef<StoreRewardPackage>> Rewards;
    WireString MetaTag;

private:
    WireArray<WireRef<StoreCostPackage>> CostsAlt;
    float m_CoinDiscount = 0;
    float m_GemDiscount = 0;
    bool m_IsDiscounted = false;
};

/// A named list of store items, in display order.
class StoreFront : public TamNetObject {
    TAMNET_WIRE("TamNetClient.Store.Core.StoreFront")
public:
    void VisitFields(WireFields& fields) override;

    int32_t StoreFrontId = 0;
    WireString Name;
    WireArray<WireRef<StoreItem>> Items;
    WireString MetaTag;
};

/// Asks for the whole catalogue.
class GetStoreFronts : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Store.Core.GetStoreFronts")
public:
    void VisitFields(WireFields& fields) override;

    bool ExcludeDoNotMigrate = false;
};

/// The whole catalogue; also its stored and shipped form.
class GetStoreFrontsResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.Store.Core.GetStoreFrontsResponse")
public:
    void VisitFields(WireFields& fields) override;

    WireArray<WireRef<StoreFront>> StoreFronts;
};

/// A purchase on the server; never sent.
class PurchaseStoreItem : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Store.Core.PurchaseStoreItem")
public:
    void VisitFields(WireFields& fields) override;

    WireString StoreFrontName;
    WireString ItemName;
};

/// Answers a failed purchase.
class PurchaseFailed : public TamNetError {
    TAMNET_WIRE("TamNetClient.Store.Core.PurchaseFailed")
};

}  // namespace Store::Core

namespace Store::Cache {

/// Asks for the catalogue's version.
class GetStoreDataVersion : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Store.Cache.GetStoreDataVersion")
};

/// The catalogue's revision and the lowest client catalogue version that can use it.
class GetStoreDataVersionResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.Store.Cache.GetStoreDataVersionResponse")
public:
    void VisitFields(WireFields& fields) override;

    int32_t RevisionNumber = 0;
    int32_t CriticalVersion = 0;
};

}  // namespace Store::Cache

namespace Rumblerun2::StoreItems {

/// A price in coins.
class CoinPackage : public Store::Core::StoreCostPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.CoinPackage")
public:
    void VisitFields(WireFields& fields) override;
    std::optional<Store::Core::CurrencyAmount> Price() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Coins, Coins};
    }
    int32_t Coins = 0;
};

/// A price in gems.
class GemPackage : public Store::Core::StoreCostPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.GemPackage")
public:
    void VisitFields(WireFields& fields) override;
    std::optional<Store::Core::CurrencyAmount> Price() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Gems, Gems};
    }
    int32_t Gems = 0;
};

/// A price in hunt tokens.
class TokenPackage : public Store::Core::StoreCostPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.TokenPackage")
public:
    void VisitFields(WireFields& fields) override;
    std::optional<Store::Core::CurrencyAmount> Price() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Tokens, Tokens};
    }
    int32_t Tokens = 0;
};

/// The price is a social sign-in.
class FacebookPackage : public Store::Core::StoreCostPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.FacebookPackage")
};

/// Coins granted.
class CoinRewardPackage : public Store::Core::StoreRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.CoinRewardPackage")
public:
    void VisitFields(WireFields& fields) override;
    std::optional<Store::Core::CurrencyAmount> Grant() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Coins, Coins};
    }
    int32_t Coins = 0;
};

/// Gems granted.
class GemRewardPackage : public Store::Core::StoreRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.GemRewardPackage")
public:
    void VisitFields(WireFields& fields) override;
    std::optional<Store::Core::CurrencyAmount> Grant() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Gems, Gems};
    }
    int32_t Gems = 0;
};

/// A count of the boost that the item's name names; the subclass tells which inventory it goes to.
class GenericRewardPackage : public Store::Core::StoreRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.GenericRewardPackage")
public:
    void VisitFields(WireFields& fields) override;
    int32_t Count = 0;
};

class SkateboardRewardPackage : public GenericRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.SkateboardRewardPackage")
};
class BoostStartRewardPackage : public GenericRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.BoostStartRewardPackage")
};
class ScoreMultiplierBooster : public GenericRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.ScoreMultiplierBooster")
};

/// The level that buying sets, for the upgrade the item's name names; the subclasses only tell which.
class GenericUpgrade : public Store::Core::StoreRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.GenericUpgrade")
public:
    void VisitFields(WireFields& fields) override;
    int32_t Level = 0;
};

class RocketUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.RocketUpgrade")
};
class MagnetUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.MagnetUpgrade")
};
class ScoreMultiplierUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.ScoreMultiplierUpgrade")
};
class CoinMultiplerUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.CoinMultiplerUpgrade")
};
class InvincibilityUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.InvincibilityUpgrade")
};
class BoostStartUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.BoostStartUpgrade")
};
class DoubleJumpUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.DoubleJumpUpgrade")
};
class CoinBagUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.CoinBagUpgrade")
};
class CoinJumpUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.CoinJumpUpgrade")
};
class SkateboardUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.SkateboardUpgrade")
};
class VrokUpgrade : public GenericUpgrade {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.VrokUpgrade")
};

/// A tag word that the store interprets: a character's name, a device performance level.
class ObjectTagRewardPackage : public Store::Core::StoreRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.ObjectTagRewardPackage")
public:
    void VisitFields(WireFields& fields) override;
    WireString Tag;
};

/// Grants the item named `ItemRef` of the store front named `StoreRef`.
class ItemReferenceReward : public Store::Core::StoreRewardPackage {
    TAMNET_WIRE("TamNetClient.Rumblerun2.StoreItems.ItemReferenceReward")
public:
    void VisitFields(WireFields& fields) override;
    WireString ItemRef;
    WireString StoreRef;
};

}  // namespace Rumblerun2::StoreItems

}  // namespace game::TamNetClient

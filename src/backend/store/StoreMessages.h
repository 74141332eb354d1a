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
    DESCRIBED(StoreCostPackage);

public:
    /// The currency and amount this cost asks; none for a cost paid otherwise (real money, a sign-in).
    virtual std::optional<CurrencyAmount> Price() const { return std::nullopt; }
};

/// Base of what buying an item grants.
class StoreRewardPackage : public TamNetObject {
    DESCRIBED(StoreRewardPackage);

public:
    /// The currency and amount this reward grants; none for a reward of anything else.
    virtual std::optional<CurrencyAmount> Grant() const { return std::nullopt; }
};

/// A price in real money through the platform's store.
class InAppPurchaseCost : public StoreCostPackage {
    DESCRIBED(InAppPurchaseCost);

public:
    WireString iOS;
    WireString GooglePlay;
    WireString Amazon;
    bool IsNonConsumable = false;
};

/// One item of a store front, with a client-side discount that never goes on the wire.
class StoreItem : public TamNetObject {
    DESCRIBED(StoreItem);

public:
    /// A discount this large or larger takes the price in that currency away altogether.
    static constexpr float kFreeDiscount = 0.99f;

    /// Applies discounts given as fractions (0.25 takes a quarter off) to the undiscounted coin and gem costs;
    /// a second call starts again from the undiscounted costs. Other cost kinds are kept as they are.
    void SetDiscountedCosts(float coinDiscount, float gemDiscount);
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
    DESCRIBED(StoreFront);

public:
    int32_t StoreFrontId = 0;
    WireString Name;
    WireArray<WireRef<StoreItem>> Items;
    WireString MetaTag;
};

/// Asks for the whole catalogue.
class GetStoreFronts : public TamNetRequest {
    DESCRIBED(GetStoreFronts);

public:
    bool ExcludeDoNotMigrate = false;
};

/// The whole catalogue; also its stored and shipped form.
class GetStoreFrontsResponse : public TamNetResponse {
    DESCRIBED(GetStoreFrontsResponse);

public:
    WireArray<WireRef<StoreFront>> StoreFronts;
};

/// A purchase on the server; never sent.
class PurchaseStoreItem : public TamNetRequest {
    DESCRIBED(PurchaseStoreItem);

public:
    WireString StoreFrontName;
    WireString ItemName;
};

/// Answers a failed purchase.
class PurchaseFailed : public TamNetError {
    DESCRIBED(PurchaseFailed);
};

}  // namespace Store::Core

namespace Store::Cache {

/// Asks for the catalogue's version.
class GetStoreDataVersion : public TamNetRequest {
    DESCRIBED(GetStoreDataVersion);
};

/// The catalogue's revision and the lowest client catalogue version that can use it.
class GetStoreDataVersionResponse : public TamNetResponse {
    DESCRIBED(GetStoreDataVersionResponse);

public:
    int32_t RevisionNumber = 0;
    int32_t CriticalVersion = 0;
};

}  // namespace Store::Cache

namespace Rumblerun2::StoreItems {

/// A price in coins.
class CoinPackage : public Store::Core::StoreCostPackage {
    DESCRIBED(CoinPackage);

public:
    std::optional<Store::Core::CurrencyAmount> Price() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Coins, Coins};
    }
    int32_t Coins = 0;
};

/// A price in gems.
class GemPackage : public Store::Core::StoreCostPackage {
    DESCRIBED(GemPackage);

public:
    std::optional<Store::Core::CurrencyAmount> Price() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Gems, Gems};
    }
    int32_t Gems = 0;
};

/// A price in hunt tokens.
class TokenPackage : public Store::Core::StoreCostPackage {
    DESCRIBED(TokenPackage);

public:
    std::optional<Store::Core::CurrencyAmount> Price() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Tokens, Tokens};
    }
    int32_t Tokens = 0;
};

/// The price is a social sign-in.
class FacebookPackage : public Store::Core::StoreCostPackage {
    DESCRIBED(FacebookPackage);
};

/// Coins granted.
class CoinRewardPackage : public Store::Core::StoreRewardPackage {
    DESCRIBED(CoinRewardPackage);

public:
    std::optional<Store::Core::CurrencyAmount> Grant() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Coins, Coins};
    }
    int32_t Coins = 0;
};

/// Gems granted.
class GemRewardPackage : public Store::Core::StoreRewardPackage {
    DESCRIBED(GemRewardPackage);

public:
    std::optional<Store::Core::CurrencyAmount> Grant() const override {
        return Store::Core::CurrencyAmount{Store::Core::Currency::Gems, Gems};
    }
    int32_t Gems = 0;
};

/// A count of the boost that the item's name names; the subclass tells which inventory it goes to.
class GenericRewardPackage : public Store::Core::StoreRewardPackage {
    DESCRIBED(GenericRewardPackage);

public:
    int32_t Count = 0;
};

class SkateboardRewardPackage : public GenericRewardPackage {
    DESCRIBED(SkateboardRewardPackage);
};
class BoostStartRewardPackage : public GenericRewardPackage {
    DESCRIBED(BoostStartRewardPackage);
};
class ScoreMultiplierBooster : public GenericRewardPackage {
    DESCRIBED(ScoreMultiplierBooster);
};

/// The level that buying sets, for the upgrade the item's name names; the subclasses only tell which.
class GenericUpgrade : public Store::Core::StoreRewardPackage {
    DESCRIBED(GenericUpgrade);

public:
    int32_t Level = 0;
};

class RocketUpgrade : public GenericUpgrade {
    DESCRIBED(RocketUpgrade);
};
class MagnetUpgrade : public GenericUpgrade {
    DESCRIBED(MagnetUpgrade);
};
class ScoreMultiplierUpgrade : public GenericUpgrade {
    DESCRIBED(ScoreMultiplierUpgrade);
};
class CoinMultiplerUpgrade : public GenericUpgrade {
    DESCRIBED(CoinMultiplerUpgrade);
};
class InvincibilityUpgrade : public GenericUpgrade {
    DESCRIBED(InvincibilityUpgrade);
};
class BoostStartUpgrade : public GenericUpgrade {
    DESCRIBED(BoostStartUpgrade);
};
class DoubleJumpUpgrade : public GenericUpgrade {
    DESCRIBED(DoubleJumpUpgrade);
};
class CoinBagUpgrade : public GenericUpgrade {
    DESCRIBED(CoinBagUpgrade);
};
class CoinJumpUpgrade : public GenericUpgrade {
    DESCRIBED(CoinJumpUpgrade);
};
class SkateboardUpgrade : public GenericUpgrade {
    DESCRIBED(SkateboardUpgrade);
};
class VrokUpgrade : public GenericUpgrade {
    DESCRIBED(VrokUpgrade);
};

/// A tag word that the store interprets: a character's name, a device performance level.
class ObjectTagRewardPackage : public Store::Core::StoreRewardPackage {
    DESCRIBED(ObjectTagRewardPackage);

public:
    WireString Tag;
};

/// Grants the item named `ItemRef` of the store front named `StoreRef`.
class ItemReferenceReward : public Store::Core::StoreRewardPackage {
    DESCRIBED(ItemReferenceReward);

public:
    WireString ItemRef;
    WireString StoreRef;
};

}  // namespace Rumblerun2::StoreItems

}  // namespace game::TamNetClient

/*
 * Checks how a store item works out its price, its discounts and its first grant, and the exact
 * JSON text of two flash sale requests. A discount swaps the item's cost list for new packages
 * worked out from the undiscounted ones, and removing it brings the first list back. The helpers
 * build priced items and read the coin and gem amounts out again. No server is involved, and the
 * one test that looks for a log line is the one that builds a world.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "backend/store/FlashSaleMessages.h"
#include "support/TestWorld.h"

using namespace game::TamNetClient;
using Rumblerun2::StoreItems::CoinPackage;
using Rumblerun2::StoreItems::CoinRewardPackage;
using Rumblerun2::StoreItems::FacebookPackage;
using Rumblerun2::StoreItems::GemPackage;
using Rumblerun2::StoreItems::GemRewardPackage;
using Rumblerun2::StoreItems::SkateboardRewardPackage;
using Rumblerun2::StoreItems::TokenPackage;
using Store::Core::Currency;
using Store::Core::CurrencyAmount;
using Store::Core::InAppPurchaseCost;
using Store::Core::StoreCostPackage;
using Store::Core::StoreItem;
using Store::Core::StoreRewardPackage;

namespace {

// The name is fixed because the log line about an absent discount quotes it. A null entry in
// `costs` is allowed, and the discount test passes one on purpose.
StoreItem Priced(std::initializer_list<WireRef<StoreCostPackage>> costs) {
    StoreItem item;
    item.Name = "Magnet";
    item.Costs = std::vector<WireRef<StoreCostPackage>>(costs);
    return item;
}

// Each call makes a new package, so tests can compare pointers to tell a kept package from an
// equal copy.
WireRef<StoreCostPackage> Coins(int32_t amount) {
    auto cost = std::make_shared<CoinPackage>();
    cost->Coins = amount;
    return cost;
}

WireRef<StoreCostPackage> Gems(int32_t amount) {
    auto cost = std::make_shared<GemPackage>();
    cost->Gems = amount;
    return cost;
}

// The amounts of the item's coin and gem costs, -1 for a currency it is not priced in.
std::pair<int32_t, int32_t> Prices(const StoreItem& item) {
    std::pair<int32_t, int32_t> prices{-1, -1};
    // An item without a cost list loops over nothing and gives {-1, -1}.
    for (const auto& cost : item.Costs.value_or(std::vector<WireRef<StoreCostPackage>>{})) {
        // `dynamic_cast` on a null pointer gives null, so empty entries are skipped just like
        // other kinds of cost. If a currency occurs twice, the last amount stands.
        if (auto* coins = dynamic_cast<const CoinPackage*>(cost.get())) prices.first = coins->Coins;
        if (auto* gems = dynamic_cast<const GemPackage*>(cost.get())) prices.second = gems->Gems;
    }
    return prices;
}

}  // namespace

TEST(StoreMessagesTest, DiscountsStartFromTheUndiscountedCostsAndRoundHalfToEven) {
    // 5 at half price is 2.5 and becomes 2, while 7 gives 3.5 and becomes 4: halves go to the even
    // neighbour, where rounding up would turn 5 into 3. At 0.99 the row expects -1, the value
    // `Prices` starts from, and not the 10 that plain arithmetic would give.
    const struct {
        int32_t coins;
        float coinDiscount;
        int32_t expected;
    } rounding[] = {{5, 0.5f, 2}, {7, 0.5f, 4}, {1000, 0.25f, 750}, {1000, 0.99f, -1}};
    for (const auto& c : rounding) {
        StoreItem item = Priced({Coins(c.coins)});
        item.SetDiscountedCosts(c.coinDiscount, 0);
        EXPECT_EQ(Prices(item).first, c.expected) << c.coins << " at " << c.coinDiscount;
    }

    // These pointers are kept so that later checks can compare identity as well as amounts.
    const WireRef<StoreCostPackage> originalCoins = Coins(1000);
    const WireRef<StoreCostPackage> tokens = std::make_shared<TokenPackage>();
    StoreItem item = Priced({originalCoins, Gems(10), tokens, nullptr});
    item.SetDiscountedCosts(0.25f, 0.5f);
    EXPECT_EQ(Prices(item), std::make_pair(750, 5));
    EXPECT_TRUE(item.IsDiscounted());
    EXPECT_EQ(item.coinDiscount(), 0.25f);
    EXPECT_EQ(item.gemDiscount(), 0.5f);
    // Four entries went in and three come out; the tokens still stand at index 2, so the order is
    // kept too.
    EXPECT_EQ((*item.Costs)[2], tokens) << "other kinds are carried over as they are";
    EXPECT_EQ(item.Costs->size(), 3u) << "a none entry is dropped";

    // A second discount starts from the first prices again: 1000 × 0.9 = 900 and 10 × 0.9 = 9.
    // Applied on top of 750 and 5 it would give 675 and 4.5.
    item.SetDiscountedCosts(0.1f, 0.1f);
    EXPECT_EQ(Prices(item), std::make_pair(900, 9));
    item.RemoveDiscount();
    EXPECT_EQ(Prices(item), std::make_pair(1000, 10));
    // The very same package is back in the list, not a copy with the same amount.
    EXPECT_EQ((*item.Costs)[0], originalCoins);
    EXPECT_EQ(static_cast<CoinPackage&>(*originalCoins).Coins, 1000) << "old packages are never modified";
    EXPECT_FALSE(item.IsDiscounted());
    EXPECT_EQ(item.coinDiscount(), 0);

    StoreItem gemsOnly = Priced({Gems(10)});
    gemsOnly.SetDiscountedCosts(0.3f, 0);
    EXPECT_EQ(gemsOnly.coinDiscount(), 0) << "no coin cost, no coin discount";
}

TEST(StoreMessagesTest, AnItemIsPricedByItsFirstCostAndGrantsWhatItsFirstRewardCounts) {
    auto tokens = std::make_shared<TokenPackage>();
    tokens->Tokens = 4;
    // The first entry decides alone. A null first entry gives no price although `Coins(5)`
    // follows, and a real-money cost hides the `Gems(3)` behind it.
    const struct {
        const char* what;
        std::optional<std::vector<WireRef<StoreCostPackage>>> costs;
        std::optional<CurrencyAmount> price;
    } prices[] = {
        {"no costs", std::nullopt, std::nullopt},
        {"empty costs", std::vector<WireRef<StoreCostPackage>>{}, std::nullopt},
        {"a none first cost", std::vector<WireRef<StoreCostPackage>>{nullptr, Coins(5)}, std::nullopt},
        {"coins before gems", std::vector<WireRef<StoreCostPackage>>{Coins(5), Gems(9)}, {{Currency::Coins, 5}}},
        {"gems", std::vector<WireRef<StoreCostPackage>>{Gems(3)}, {{Currency::Gems, 3}}},
        {"tokens", std::vector<WireRef<StoreCostPackage>>{tokens}, {{Currency::Tokens, 4}}},
        {"a sign-in", std::vector<WireRef<StoreCostPackage>>{std::make_shared<FacebookPackage>()}, std::nullopt},
        {"real money", std::vector<WireRef<StoreCostPackage>>{std::make_shared<InAppPurchaseCost>(), Gems(3)},
         std::nullopt},
    };
    for (const auto& c : prices) {
        StoreItem item;
        // The optional is assigned whole, which keeps "no list" and "an empty list" apart as two
        // cases.
        item.Costs = c.costs;
        EXPECT_EQ(item.Price(), c.price) << c.what;
    }

    auto coinPack = std::make_shared<CoinRewardPackage>();
    coinPack->Coins = 3000;
    auto gemPack = std::make_shared<GemRewardPackage>();
    gemPack->Gems = 7;
    auto boards = std::make_shared<SkateboardRewardPackage>();
    boards->Count = 2;
    // Rewards follow the same rule: coins in front of gems grant 3000 coins, and boards in front
    // grant nothing here, although they have a count of 2 and coins come next.
    const struct {
        const char* what;
        std::vector<WireRef<StoreRewardPackage>> rewards;
        std::optional<CurrencyAmount> grant;
    } grants[] = {
        {"no rewards", {}, std::nullopt},
        {"coins", {coinPack, gemPack}, {{Currency::Coins, 3000}}},
        {"gems", {gemPack}, {{Currency::Gems, 7}}},
        {"boards before coins", {boards, coinPack}, std::nullopt},
    };
    for (const auto& c : grants) {
        StoreItem item;
        item.Rewards = c.rewards;
        EXPECT_EQ(item.FirstGrant(), c.grant) << c.what;
    }
}

TEST(StoreMessagesTest, RemovingAnAbsentDiscountLogsAndKeepsTheCosts) {
    // The world has to exist before the call, as the error goes to its log.
    test::TestWorld world;
    StoreItem item = Priced({Coins(10)});
    item.RemoveDiscount();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Discount already removed from StoreItem: Magnet"));
    // With no discount set there is no earlier list to go back to, so the present costs must stay.
    EXPECT_EQ(Prices(item).first, 10);
}

TEST(StoreMessagesTest, FlashSaleRequestsWriteTheirKeysInOrder) {
    // The whole text is compared, so the order of the keys and the line break after each comma are
    // part of the check. An empty nested object is still written, as {}.
    EXPECT_EQ(Store::FlashSales::GetFlashSales().Serialise(),
              "{\"$classname\": \"TamNetClient.Store.FlashSales.GetFlashSales\",\r\n\"ClientUserInfo\": {}}");
    EXPECT_EQ(Store::FlashSales::PurchaseFlashSale(3, 7).Serialise(),
              "{\"$classname\": \"TamNetClient.Store.FlashSales.PurchaseFlashSale\",\r\n"
              "\"FlashSaleGroupId\": 3,\r\n\"FlashSaleId\": 7}");
}

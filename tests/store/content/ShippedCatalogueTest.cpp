#include <unistd.h>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "backend/store/StoreDataCacheManager.h"
#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/settings/Settings.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"

namespace {

using game::StoreManager;
using game::User;
using namespace game::TamNetClient::Store::Core;
using namespace game::TamNetClient::Rumblerun2::StoreItems;

const std::vector<std::string> kSoldFronts = {"Boosts", "Upgrades", "Currency", "BoostIAP", "Discounts", "Misc"};

/// The game as it starts: a save store on disk and the shipped catalogue in the store.
struct Game {
    explicit Game(const std::filesystem::path& folder) {
        world->SetService(std::make_unique<engine::Settings>(folder));
        user = &world.Make<User>();
        store = &world.Make<StoreManager>();
        game::StoreDataCacheManager::InitialisedShippedVersionOfCache();
        const auto catalogue = game::StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse();
        if (catalogue && catalogue->StoreFronts) store->InitStore(*catalogue->StoreFronts);
    }
    int32_t Get(std::string_view key) const {
        int32_t value = 0;
        user->GetSetting(key, value);
        return value;
    }

    test::TestWorld world;
    User* user = nullptr;
    StoreManager* store = nullptr;
};

std::pair<int32_t, int32_t> Price(const StoreItem& item) {
    const auto* cost = item.Costs && !item.Costs->empty() ? item.Costs->front().get() : nullptr;
    if (const auto* coins = dynamic_cast<const CoinPackage*>(cost)) return {coins->Coins, 0};
    if (const auto* gems = dynamic_cast<const GemPackage*>(cost)) return {0, gems->Gems};
    return {-1, -1};
}

class ShippedCatalogueTest : public ::testing::Test {
protected:
    ~ShippedCatalogueTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rr-catalogue-" + std::to_string(::getpid()));
};

// Every item sold is priced in coins or gems, and buying it takes exactly that and grants exactly what it says;
// what was bought is still there after a restart.
TEST_F(ShippedCatalogueTest, EveryItemChargesAndGrantsExactlyAndSurvivesARestart) {
    std::map<std::string, int32_t> expected;
    {
        Game game(folder);
        if (!game.store->StoreFrontList()) GTEST_SKIP() << "no baked content";
        int bought = 0;
        for (const std::string& frontName : kSoldFronts) {
            const auto front = game.store->FindStoreFront(frontName);
            ASSERT_TRUE(front) << frontName;
            for (const auto& item : *front->Items) {
                const std::string name = item->Name.value_or("");
                SCOPED_TRACE(frontName + "/" + name);
                const auto [coins, gems] = Price(*item);
                ASSERT_GE(coins, 0) << "no coin or gem price";
                if (name.starts_with("MysteryBox")) continue;  // opens a page rather than granting a count
                game.user->SetSetting(StoreManager::kCoinsKey, 100000);
                game.user->SetSetting(StoreManager::kGemsKey, 1000);
                std::map<std::string, int32_t> before;
                const std::string base = name.substr(0, name.find('_'));
                for (const std::string& key : {std::string("Boost_Skateboard"), std::string("Boost_BoostStart"),
                                               std::string("Boost_ScoreBoost"), "Boost_" + base, "Upgrade_" + name}) {
                    before[key] = game.Get(key);
                }
                int32_t grantedCoins = 0;
                int32_t grantedGems = 0;
                std::map<std::string, int32_t> grants;
                for (const auto& reward : *item->Rewards) {
                    if (const auto* c = dynamic_cast<const CoinRewardPackage*>(reward.get())) grantedCoins += c->Coins;
                    if (const auto* g = dynamic_cast<const GemRewardPackage*>(reward.get())) grantedGems += g->Gems;
                    if (const auto* u = dynamic_cast<const GenericUpgrade*>(reward.get())) {
                        grants["Upgrade_" + name] = u->Level;
                    }
                    if (const auto* n = dynamic_cast<const GenericRewardPackage*>(reward.get())) {
                        if (frontName == "Boosts") {
                            grants["Boost_" + base] = before["Boost_" + base] + n->Count;
                        } else if (dynamic_cast<const SkateboardRewardPackage*>(n)) {
                            grants["Boost_Skateboard"] = before["Boost_Skateboard"] + n->Count;
                        } else if (dynamic_cast<const BoostStartRewardPackage*>(n)) {
                            grants["Boost_BoostStart"] = before["Boost_BoostStart"] + n->Count;
                        }
                    }
                }
                game.store->ShopBuyCallback(item, frontName);
                ++bought;
                EXPECT_EQ(game.Get(StoreManager::kCoinsKey), 100000 - coins + grantedCoins);
                EXPECT_EQ(game.Get(StoreManager::kGemsKey), 1000 - gems + grantedGems);
                for (const auto& [key, value] : grants) {
                    EXPECT_EQ(game.Get(key), value) << key;
                    expected[key] = value;
                }
                EXPECT_EQ(game.user->CheckPurchase(item->ItemId), !item->Consumable);
            }
        }
        EXPECT_GT(bought, 40);
        game.user->SetSetting(StoreManager::kCoinsKey, 1234);
        expected[std::string(StoreManager::kCoinsKey)] = 1234;
        game.world.Step();  // the save store commits at the end of a frame
    }
    Game restarted(folder);
    for (const auto& [key, value] : expected) EXPECT_EQ(restarted.Get(key), value) << key;
    EXPECT_TRUE(restarted.user->CheckPurchase(restarted.store->FindItemName("BoostIAP", "DoubleCoins")->ItemId));
}

// No round trip between coins and gems gains anything: the dearest coins per gem of a gem pack are never fewer
// than the most coins per gem that a coin pack gives.
TEST_F(ShippedCatalogueTest, NoRoundTripBetweenTheCurrenciesGains) {
    Game game(folder);
    if (!game.store->StoreFrontList()) GTEST_SKIP() << "no baked content";
    double bestCoinsPerGem = 0;
    double cheapestGem = 1e9;
    for (const auto& item : *game.store->FindStoreFront("Currency")->Items) {
        const auto [coins, gems] = Price(*item);
        const auto* reward = item->Rewards->front().get();
        if (const auto* c = dynamic_cast<const CoinRewardPackage*>(reward)) {
            bestCoinsPerGem = std::max(bestCoinsPerGem, double(c->Coins) / gems);
        }
        if (const auto* g = dynamic_cast<const GemRewardPackage*>(reward)) {
            cheapestGem = std::min(cheapestGem, double(coins) / g->Gems);
        }
    }
    EXPECT_GT(bestCoinsPerGem, 0);
    EXPECT_GE(cheapestGem, bestCoinsPerGem);
}

}  // namespace

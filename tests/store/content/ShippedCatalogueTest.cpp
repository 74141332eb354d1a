#include <unistd.h>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "backend/store/StoreDataCacheManager.h"
#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/settings/Settings.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"
#include "ui/manager/UI.h"

namespace {

using game::StoreManager;
using game::User;
using namespace game::TamNetClient::Store::Core;
using namespace game::TamNetClient::Rumblerun2::StoreItems;

/// How the screens that sell from a front buy: the shop's tiles and popups by the buy action, which grants by front;
/// the wardrobe, the settings and the character carousel only pay (ownership is what they sell); the double-coins,
/// scoop and in-run board popups pay and then grant by the item's own rewards.
enum class Path { ShopBuy, PayOnly, PayAndGrant };
const std::map<std::string, Path, std::less<>> kPaths = {
    {"Boosts", Path::ShopBuy},   {"Upgrades", Path::ShopBuy},      {"Currency", Path::ShopBuy},
    {"BoostIAP", Path::ShopBuy}, {"Discounts", Path::PayAndGrant}, {"CelebrityScoop", Path::PayAndGrant},
    {"Misc", Path::PayOnly},     {"Character", Path::PayOnly},     {"Gear", Path::PayOnly},
    {"Headgear", Path::PayOnly}, {"Skateboard", Path::PayOnly},    {"Torso", Path::PayOnly},
    {"Legs", Path::PayOnly},     {"Feet", Path::PayOnly},          {"StandaloneIAP", Path::PayAndGrant},
};

/// The game as it starts: a save store on disk and the shipped catalogue in the store.
struct Game {
    explicit Game(const std::filesystem::path& folder) {
        world->SetService(std::make_unique<engine::Settings>(folder));
        user = &world.Make<User>();
        ui = &world.Make<game::UI>();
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
    game::UI* ui = nullptr;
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

std::string BaseName(const std::string& name) {
    return name.substr(0, name.find('_'));
}

/// What a player who buys items one after another should hold: balances, counts, levels and owned items, worked out
/// from the catalogue records alone.
struct Ledger {
    std::map<std::string, int32_t> values;
    std::set<int32_t> owned;

    void Add(const std::string& key, int32_t amount) { values[key] += amount; }

    /// The rewards of an item granted by its own records, references followed.
    void GrantRewards(const StoreManager& store, const StoreItem& item, std::set<int32_t>& seen) {
        if (!seen.insert(item.ItemId).second) return;
        if (item.MetaTag && item.MetaTag->find("Bundle") != std::string::npos && owned.contains(item.ItemId)) return;
        for (const auto& reward : item.Rewards.value_or(std::vector<std::shared_ptr<StoreRewardPackage>>{})) {
            const auto* base = reward.get();
            if (const auto* c = dynamic_cast<const CoinRewardPackage*>(base)) Add("Currency_Coins", c->Coins);
            if (const auto* g = dynamic_cast<const GemRewardPackage*>(base)) Add("Currency_Gems", g->Gems);
            if (const auto* b = dynamic_cast<const SkateboardRewardPackage*>(base)) Add("Boost_Skateboard", b->Count);
            if (const auto* b = dynamic_cast<const BoostStartRewardPackage*>(base)) Add("Boost_BoostStart", b->Count);
            if (const auto* b = dynamic_cast<const ScoreMultiplierBooster*>(base)) Add("Boost_ScoreBoost", b->Count);
            if (const auto* u = dynamic_cast<const GenericUpgrade*>(base)) {
                values["Upgrade_" + item.Name.value_or("")] = u->Level;
            }
            if (const auto* r = dynamic_cast<const ItemReferenceReward*>(base)) {
                const auto referenced = store.FindItemName(r->StoreRef.value_or(""), r->ItemRef.value_or(""));
                ASSERT_NE(referenced, nullptr) << "a reference to nothing: " << r->ItemRef.value_or("");
                GrantRewards(store, *referenced, seen);
            }
        }
        Own(store, item);
    }

    /// The item and everything it references, as the store records ownership.
    void Own(const StoreManager& store, const StoreItem& item) {
        if (!owned.insert(item.ItemId).second) return;
        for (const auto& reward : item.Rewards.value_or(std::vector<std::shared_ptr<StoreRewardPackage>>{})) {
            if (const auto* r = dynamic_cast<const ItemReferenceReward*>(reward.get())) {
                if (const auto referenced = store.FindItemName(r->StoreRef.value_or(""), r->ItemRef.value_or(""))) {
                    Own(store, *referenced);
                }
            }
        }
    }

    /// The buy action's grant by front.
    void GrantByFront(const std::string& front, const StoreItem& item) {
        const std::string name = item.Name.value_or("");
        const auto* first = item.Rewards && !item.Rewards->empty() ? item.Rewards->front().get() : nullptr;
        if (front == "Boosts") {
            if (BaseName(name) == "MysteryBox") return;  // opens the box page, which draws its own prizes
            const auto* count = dynamic_cast<const GenericRewardPackage*>(first);
            ASSERT_NE(count, nullptr) << "a boost without a count";
            Add("Boost_" + BaseName(name), count->Count);
        } else if (front == "Upgrades") {
            const auto* level = dynamic_cast<const GenericUpgrade*>(first);
            ASSERT_NE(level, nullptr) << "an upgrade without a level";
            values["Upgrade_" + name] = level->Level;
        } else {
            for (const auto& reward : *item.Rewards) {
                const auto* base = reward.get();
                if (const auto* c = dynamic_cast<const CoinRewardPackage*>(base)) Add("Currency_Coins", c->Coins);
                if (const auto* g = dynamic_cast<const GemRewardPackage*>(base)) Add("Currency_Gems", g->Gems);
                if (const auto* b = dynamic_cast<const SkateboardRewardPackage*>(base)) {
                    Add("Boost_Skateboard", b->Count);
                }
                if (const auto* b = dynamic_cast<const BoostStartRewardPackage*>(base)) {
                    Add("Boost_BoostStart", b->Count);
                }
            }
        }
    }
};

// From a rich save, every item of every front is bought the way its screen buys it: each priced item takes exactly
// its coins or gems and grants exactly what it says, an item without a price is refused without a charge, and after
// a restart the balances, counts, levels, owned items and the coin doubler are all still there.
TEST_F(ShippedCatalogueTest, EveryItemChargesAndGrantsExactlyAndSurvivesARestart) {
    Ledger ledger;
    std::set<std::string> kinds;
    {
        Game game(folder);
        if (!game.store->StoreFrontList()) GTEST_SKIP() << "no baked content";
        game.user->SetSetting(StoreManager::kCoinsKey, 10'000'000);
        game.user->SetSetting(StoreManager::kGemsKey, 1'000'000);
        ledger.values["Currency_Coins"] = 10'000'000;
        ledger.values["Currency_Gems"] = 1'000'000;
        int bought = 0;
        for (const auto& front : *game.store->StoreFrontList()) {
            const std::string frontName = front->Name.value_or("");
            const auto path = kPaths.find(frontName);
            if (path == kPaths.end()) {
                ADD_FAILURE() << "no screen here sells from the front " << frontName;
                continue;
            }
            for (const auto& item : *front->Items) {
                const std::string name = item->Name.value_or("");
                SCOPED_TRACE(frontName + "/" + name);
                const auto [coins, gems] = Price(*item);
                if (coins < 0) {
                    // Free: the wardrobe hands it out without a purchase, and the store refuses to sell it.
                    kinds.insert("none");
                    EXPECT_FALSE(game.store->Purchase(item));
                    EXPECT_EQ(game.Get(StoreManager::kCoinsKey), ledger.values["Currency_Coins"]);
                    EXPECT_EQ(game.Get(StoreManager::kGemsKey), ledger.values["Currency_Gems"]);
                    EXPECT_FALSE(game.user->CheckPurchase(item->ItemId));
                    continue;
                }
                kinds.insert(coins > 0 ? "coins" : "gems");
                ledger.Add("Currency_Coins", -coins);
                ledger.Add("Currency_Gems", -gems);
                if (!item->Consumable) ledger.Own(*game.store, *item);
                switch (path->second) {
                    case Path::ShopBuy:
                        game.store->ShopBuyCallback(item, frontName);
                        ledger.GrantByFront(frontName, *item);
                        break;
                    case Path::PayOnly:
                        ASSERT_TRUE(game.store->Purchase(item));
                        break;
                    case Path::PayAndGrant: {
                        // Paying records a bundle as owned, and the granter then refuses an owned bundle.
                        EXPECT_EQ(item->MetaTag.value_or("").find("Bundle"), std::string::npos)
                            << "a bundle sold this way is paid for and never granted";
                        ASSERT_TRUE(game.store->Purchase(item));
                        std::set<int32_t> seen;
                        ledger.GrantRewards(*game.store, *item, seen);
                        game.store->ProcessItemRewards(item);
                        break;
                    }
                }
                ++bought;
                for (const auto& [key, value] : ledger.values) EXPECT_EQ(game.Get(key), value) << key;
                EXPECT_EQ(game.user->CheckPurchase(item->ItemId), ledger.owned.contains(item->ItemId));
            }
        }
        EXPECT_GT(bought, 100);
        EXPECT_TRUE(game.ui->m_DoubleCoinIAP) << "the doubler works at once";
        game.world.Step();  // the save store commits at the end of a frame
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"coins", "gems", "none"})) << "every price kind is sold";

    Game restarted(folder);
    for (const auto& [key, value] : ledger.values) EXPECT_EQ(restarted.Get(key), value) << key;
    for (const auto& front : *restarted.store->StoreFrontList()) {
        for (const auto& item : *front->Items) {
            EXPECT_EQ(restarted.user->CheckPurchase(item->ItemId), ledger.owned.contains(item->ItemId))
                << item->Name.value_or("");
        }
    }
    EXPECT_TRUE(restarted.ui->m_DoubleCoinIAP) << "the doubler is still worn after a restart";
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

/*
 * Runs the store on a small made-up catalogue and checks what buying and granting leave in the
 * balances, stocks, levels and owned items. ShopBuyCallback pays and then grants according to the
 * front; Purchase pays and records ownership; ProcessItemRewards takes no payment and grants by
 * the item's own rewards, following its references. Results are read back from the user's
 * settings, which carry over from step to step within a test, so a test sets a balance before it
 * relies on it.
 */
#include "store/core/StoreManager.h"

#include <gtest/gtest.h>

#include "core/save/User.h"
#include "meta/missions/MissionManager.h"
#include "run/flow/GameController.h"
#include "store/StoreCatalogue.h"
#include "support/CapturedLog.h"
#include "support/TestWorld.h"
#include "ui/manager/UI.h"

namespace {

using game::StoreManager;
using game::User;
using namespace test::catalogue;

class StoreManagerTest : public ::testing::Test {
protected:
    StoreManagerTest() {
        user.SetSetting(StoreManager::kGemsKey, 0);
        // The flag after the rewards marks an item as consumable, and a consumable is not recorded
        // as owned when bought. Magnet appears twice, as levels 1 and 2 under different ids. Misc
        // holds the special shapes: a cost in tokens, no cost, a loop of references, a bundle, and
        // a pack whose two branches meet in one item.
        store.InitStore(std::vector<FrontPtr>{
            Front("Boosts", {Item(10, "Skateboard_5", Coins(300), {Count<SkateboardRewardPackage>(5)}, true),
                             Item(11, "Rocket_1", Coins(100), {Count<GenericRewardPackage>(1)}, true),
                             Item(12, "MysteryBox_1", Gems(2), {}, true)}),
            Front("Upgrades", {Item(20, "Magnet", Coins(1000), {Upgrade<MagnetUpgrade>(1)}),
                               Item(21, "Magnet", Coins(2500), {Upgrade<MagnetUpgrade>(2)})}),
            Front("Currency", {Item(30, "Coins_1", Gems(5), {CoinReward(2500)}, true),
                               Item(31, "Gems_2", Coins(4000), {GemReward(10)}, true)}),
            Front("BoostIAP",
                  {Item(40, "DoubleCoins", Gems(60), {}),
                   Item(41, "StarterPack", Gems(20), {Count<SkateboardRewardPackage>(3), Tag("Vrok")}, true)}),
            Front("FlashSale", {Item(50, "Coins_3", Gems(8), {CoinReward(9000)}, true)}),
            Front("Gear", {Item(60, "VrokCharacter_Cool", Gems(30), {Tag("Vrok")})}),
            Front("Misc",
                  {Item(70, "Code_Reward", nullptr,
                        {CoinReward(100), Upgrade<RocketUpgrade>(3), Reference("Gear", "VrokCharacter_Cool")}),
                   Item(71, "Token_Item", Tokens(5), {Tag("Vrok")}),
                   Item(72, "Loop_A", Coins(1), {Reference("Misc", "Loop_B")}),
                   Item(73, "Loop_B", Coins(1), {Reference("Misc", "Loop_A"), CoinReward(7)}),
                   Item(74, "Bundle", Coins(1), {CoinReward(50)}, false, "Bundle"),
                   Item(75, "Pack_Top", nullptr, {Reference("Misc", "Pack_Left"), Reference("Misc", "Pack_Right")}),
                   Item(76, "Pack_Left", nullptr, {Reference("Misc", "Pack_Base")}),
                   Item(77, "Pack_Right", nullptr, {Reference("Misc", "Pack_Base")}),
                   Item(78, "Pack_Base", nullptr, {GemReward(3)})}),
        });
    }

    int32_t Get(std::string_view key) {
        int32_t value = 0;
        user.GetSetting(key, value);
        return value;
    }
    void Give(std::string_view key, int32_t value) { user.SetSetting(key, value); }

    // The order of these members matters: the world must exist before it can make the others, and
    // all of them are ready before the constructor's body writes the gems and fills the store.
    test::TestWorld world;
    User& user = world.Make<User>();
    game::UI& ui = world.Make<game::UI>();
    StoreManager& store = world.Make<StoreManager>();
};

TEST_F(StoreManagerTest, LookupsFindTheFirstMatchInCatalogueOrder) {
    EXPECT_EQ(store.FindStoreFront("Upgrades")->Name, "Upgrades");
    // A number looks for the front that holds an item with that id: 31 is Gems_2, sold in
    // Currency.
    EXPECT_EQ(store.FindStoreFront(31)->Name, "Currency");
    EXPECT_EQ(store.FindItemID("Boosts", 11)->Name, "Rocket_1");
    EXPECT_EQ(store.FindItemID("Upgrades", 11), nullptr);
    // Both levels share the name, so a lookup by name gives level 1. Level 2 is reached by its id
    // or through FindItemUpgrade.
    EXPECT_EQ(store.FindItemName("Magnet")->ItemId, 20);
    // An empty front name matches no front; it does not mean a search through all of them.
    EXPECT_EQ(store.FindItemName("", "Magnet"), nullptr);
    // The index is the position within the front, counted from 0, so the second Magnet gives 1. A
    // front that does not exist gives -1.
    EXPECT_EQ(store.FindItemIndex("Upgrades", 21), 1);
    EXPECT_EQ(store.FindItemIndex("Nowhere", 21), -1);
    EXPECT_EQ(store.FindItemUpgrade(store.FindStoreFront("Upgrades").get(), "Magnet", 2)->ItemId, 21);
    EXPECT_EQ(store.FindItemUpgrade(store.FindStoreFront("Upgrades").get(), "Magnet", 3), nullptr);
    EXPECT_EQ(store.FindItemFromReference(nullptr), nullptr);

    StoreManager& empty = world.Make<StoreManager>();  // unregistered: a second store holds no catalogue
    EXPECT_EQ(empty.FindItemName("Magnet"), nullptr);
    EXPECT_EQ(empty.FindItemIndex("Upgrades", 21), -1);
}

// Each buy through the shop's action: the exact charge and the exact grant, each noted among the errors.
TEST_F(StoreManagerTest, ShopBuyChargesAndGrantsByFront) {
    struct Case {
        std::string front;
        std::string item;
        std::string key;
        int32_t granted;
        int32_t coinsSpent;
        int32_t gemsSpent;
        bool owned;
    };
    // The key is the setting that the purchase must raise. A boost's key drops the pack size, so
    // Skateboard_5 adds 5 to Boost_Skateboard. StarterPack has no such name to go by, and its key
    // follows from the reward it holds.
    const std::vector<Case> cases = {
        {"Boosts", "Skateboard_5", "Boost_Skateboard", 5, 300, 0, false},
        {"Boosts", "Rocket_1", "Boost_Rocket", 1, 100, 0, false},
        {"Upgrades", "Magnet", "Upgrade_Magnet", 1, 1000, 0, true},
        {"Currency", "Coins_1", std::string(StoreManager::kCoinsKey), 2500, 0, 5, false},
        {"Currency", "Gems_2", std::string(StoreManager::kGemsKey), 10, 4000, 0, false},
        {"BoostIAP", "StarterPack", "Boost_Skateboard", 3, 0, 20, false},
        {"FlashSale", "Coins_3", std::string(StoreManager::kCoinsKey), 9000, 0, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Give(StoreManager::kCoinsKey, 10000);
        Give(StoreManager::kGemsKey, 100);
        // Must come after the two balances: when the key is itself a currency, this replaces the
        // 10000 or 100 with 0, and the sums below count on that.
        Give(c.key, 0);
        int granted = 0;
        // The handler refers to this round's counter, so it is cleared before the round ends; left
        // in place, it would later write to a variable that is gone.
        store.PurchaseComplete.Add([&](StoreManager*, const game::StoreItemPtr&) { ++granted; });
        const auto item = store.FindItemName(c.front, c.item);
        store.ShopBuyCallback(item, c.front);
        store.PurchaseComplete.Clear();

        EXPECT_EQ(granted, 1);
        const bool keyIsCoins = c.key == StoreManager::kCoinsKey;
        const bool keyIsGems = c.key == StoreManager::kGemsKey;
        // For Coins_1 the coins start at 0 and end at 2500 - 0, and the gems at 100 - 5 = 95. For
        // Gems_2 the coins end at 10000 - 4000 = 6000 and the gems at 10 - 0.
        EXPECT_EQ(Get(StoreManager::kCoinsKey), (keyIsCoins ? c.granted : 10000) - c.coinsSpent);
        EXPECT_EQ(Get(StoreManager::kGemsKey), (keyIsGems ? c.granted : 100) - c.gemsSpent);
        if (!keyIsCoins && !keyIsGems) EXPECT_EQ(Get(c.key), c.granted);
        EXPECT_EQ(user.CheckPurchase(item->ItemId), c.owned);
    }
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "shopbuy Skateboard_5 : Boosts"))
        << "the debug console's error page lists each purchase";
}

// Coins spent in the store count for spend-coins missions (gems do not), and a bought box for box missions.
TEST_F(StoreManagerTest, PurchasesReportToTheTopMissions) {
    using Objective = game::Mission::EObjectiveType;
    world.Make<game::GameController>("Game").tutorialComplete(true);
    auto& missions = world.Make<game::MissionManager>("Missions");
    // The pool holds only spend-coins missions. Their target of 5000 is well above the 1100 coins
    // spent below, so the counter is not disturbed by a mission being completed.
    for (int i = 0; i < 10; ++i) {
        auto mission = std::make_shared<game::Mission>();
        mission->m_Name = "Spend" + std::to_string(i);
        mission->m_ObjectiveType = Objective::k_spendCoins;
        mission->m_ScalingTarget = {5000};
        missions.m_EasyPool.push_back(mission);
    }
    missions.GetFromServer();
    auto& groups = *missions.GetActiveMissions();
    game::Mission& spend = *groups[0].TopMission();
    // Three groups get three different objectives, so that each purchase can move only the counter
    // it belongs to. The jump mission is there to stay out of both counts.
    game::Mission& boxes = *groups[1].TopMission();
    boxes.m_ObjectiveType = Objective::k_buyMysteryBox;
    groups[2].TopMission()->m_ObjectiveType = Objective::k_jump;
    Give(StoreManager::kCoinsKey, 10000);
    Give(StoreManager::kGemsKey, 100);

    store.ShopBuyCallback(store.FindItemName("Boosts", "Rocket_1"), "Boosts");
    store.ShopBuyCallback(store.FindItemName("Upgrades", "Magnet"), "Upgrades");
    // Rocket_1 costs 100 and Magnet 1000. The amount paid is counted, not the number of purchases.
    EXPECT_EQ(spend.m_Counter, 1100);
    store.ShopBuyCallback(store.FindItemName("Currency", "Coins_1"), "Currency");  // paid with gems
    EXPECT_EQ(spend.m_Counter, 1100);
    EXPECT_EQ(boxes.m_Counter, 0);

    // The box costs 2 gems, so it moves the box counter by one and leaves the coins spent at 1100.
    store.ShopBuyCallback(store.FindItemName("Boosts", "MysteryBox_1"), "Boosts");
    EXPECT_EQ(boxes.m_Counter, 1);
    EXPECT_EQ(spend.m_Counter, 1100);
}

TEST_F(StoreManagerTest, AShortfallOrAnUnpayableCostChargesNothing) {
    // One coin less than Magnet's price of 1000. The refusal must leave no trace: no event, no
    // charge, no level and no ownership.
    Give(StoreManager::kCoinsKey, 999);
    const auto magnet = store.FindItemName("Upgrades", "Magnet");
    bool completed = false;
    store.PurchaseComplete.Add([&](StoreManager*, const game::StoreItemPtr&) { completed = true; });
    store.ShopBuyCallback(magnet, "Upgrades");
    EXPECT_FALSE(completed);
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 999);
    EXPECT_EQ(Get("Upgrade_Magnet"), 0);
    EXPECT_FALSE(user.CheckPurchase(20));

    Give(StoreManager::kCoinsKey, 1000);  // exactly the price
    EXPECT_TRUE(store.Purchase(magnet));
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 0);
    EXPECT_TRUE(user.CheckPurchase(20));

    Give(StoreManager::kGemsKey, 50);
    // The cost is neither coins nor gems, so the purchase is refused however full the balances
    // are. The gems are checked once, after all three refusals.
    EXPECT_FALSE(store.Purchase(store.FindItemName("Misc", "Token_Item")));
    EXPECT_FALSE(store.Purchase(store.FindItemName("Misc", "Code_Reward")));  // no cost at all
    EXPECT_FALSE(store.Purchase(nullptr));
    EXPECT_EQ(Get(StoreManager::kGemsKey), 50);
}

TEST_F(StoreManagerTest, GrantingByRewardsFollowsReferencesAndOwnsEverything) {
    Give(StoreManager::kCoinsKey, 0);
    store.ProcessItemRewards(store.FindItemName("Misc", "Code_Reward"));
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 100);
    EXPECT_EQ(Get("Upgrade_Code_Reward"), 3);  // the granted item's own name, not the upgrade's kind
    EXPECT_TRUE(user.CheckPurchase(70));
    EXPECT_TRUE(user.CheckPurchase(60));  // the referenced clothing item

    // A loop of references grants each item once and ends.
    store.ProcessItemRewards(store.FindItemName("Misc", "Loop_A"));
    // Loop_A leads to Loop_B, which grants 7 and points back to Loop_A, where the walk stops: 100
    // + 7 = 107. The items' own price of 1 coin is not taken.
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 107);
    EXPECT_TRUE(user.CheckPurchase(72));
    EXPECT_TRUE(user.CheckPurchase(73));

    // Two references to one item without a loop grant it twice, and no loop is reported.
    Give(StoreManager::kGemsKey, 0);
    store.ProcessItemRewards(store.FindItemName("Misc", "Pack_Top"));
    // Pack_Top reaches Pack_Base through Pack_Left and again through Pack_Right, 3 gems each time.
    // An item therefore counts as a loop only when it comes up again within its own chain of
    // references, not when it was granted earlier on another branch.
    EXPECT_EQ(Get(StoreManager::kGemsKey), 6);
    EXPECT_TRUE(user.CheckPurchase(78));
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Error, "Item reference cycle through Pack_Base"));

    // An owned bundle is not granted again.
    store.ProcessItemRewards(store.FindItemName("Misc", "Bundle"));
    store.ProcessItemRewards(store.FindItemName("Misc", "Bundle"));
    // The first call adds 50 to the 107 and records the bundle as owned; the second finds it owned
    // and adds nothing, where a second grant would give 207.
    EXPECT_EQ(Get(StoreManager::kCoinsKey), 157);
}

TEST_F(StoreManagerTest, TheCoinDoublerTurnsOnWhenOwned) {
    EXPECT_FALSE(ui.m_DoubleCoinIAP);
    // The item has no rewards, so being recorded as owned is all that can turn the doubler on. Its
    // price of 60 gems is not asked for, although the balance is 0.
    store.ProcessItemRewards(store.FindItemName("BoostIAP", "DoubleCoins"));
    EXPECT_TRUE(ui.m_DoubleCoinIAP);
    // Cleared by hand, so that the flag can only be true again if InitStore derives it from the
    // saved ownership.
    ui.m_DoubleCoinIAP = false;
    store.InitStore(std::nullopt);  // keeps the catalogue, and reads the doubler again
    EXPECT_TRUE(ui.m_DoubleCoinIAP);
    EXPECT_NE(store.FindItemName("Magnet"), nullptr);
}

}  // namespace

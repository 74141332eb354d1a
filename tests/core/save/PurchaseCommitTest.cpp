/*
 * Buys one item from each of four store fronts and compares the save folder before the purchase,
 * during it and after the next world step. A purchase changes the settings in memory; the step is
 * what commits them to disk. Reading through a separate Settings object shows only what has really
 * been written.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/save/User.h"
#include "engine/settings/Settings.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"
#include "ui/manager/UI.h"

namespace {

using game::StoreManager;
using game::User;
using namespace test::catalogue;

// A purchase pays and grants in one commit, so that a kill at any moment leaves the save with both or neither.
class PurchaseCommitTest : public ::testing::Test {
protected:
    PurchaseCommitTest() {
        std::filesystem::remove_all(m_Folder);
        // Replaces the world's settings with ones kept in the test's own, freshly emptied folder.
        // This comes before InitStore, so the store is set up against that save.
        world->SetService(std::make_unique<engine::Settings>(m_Folder));
        store.InitStore(std::vector<FrontPtr>{
            Front("Boosts", {Item(10, "Skateboard_5", Coins(300), {Count<SkateboardRewardPackage>(5)}, true)}),
            Front("Upgrades", {Item(20, "Magnet", Coins(1000), {Upgrade<MagnetUpgrade>(1)})}),
            Front("Gear", {Item(60, "VrokCharacter_Cool", Gems(30), {Tag("Vrok")})}),
            Front("Currency", {Item(30, "Coins_1", Gems(5), {CoinReward(2500)}, true)}),
        });
    }
    ~PurchaseCommitTest() override { std::filesystem::remove_all(m_Folder); }

    /// What a start after a kill now would read.
    struct Disk {
        // An empty optional means that the key isn't stored, which differs from a stored 0.
        std::optional<int32_t> coins, gems, boards;
        std::optional<std::string> owned;
        bool operator==(const Disk&) const = default;
    };
    Disk OnDisk() const {
        // A new object has to load from the folder, so uncommitted changes in the world's settings
        // don't show.
        const engine::Settings fresh(m_Folder);
        return {fresh.GetInt(StoreManager::kCoinsKey), fresh.GetInt(StoreManager::kGemsKey),
                fresh.GetInt("Boost_Skateboard"), fresh.GetText("OwnedItems")};
    }

    std::filesystem::path m_Folder =
        std::filesystem::temp_directory_path() / ("rr-purchase-" + std::to_string(::getpid()));
    // Declared before the references below, which are initialised in this order from objects the
    // world creates.
    test::TestWorld world;
    User& user = world.Make<User>();
    game::UI& ui = world.Make<game::UI>();
    StoreManager& store = world.Make<StoreManager>();
};

TEST_F(PurchaseCommitTest, APurchaseIsStoredWholeInOneCommit) {
    for (const auto& [front, item] : {std::pair{"Boosts", "Skateboard_5"}, std::pair{"Upgrades", "Magnet"},
                                      std::pair{"Gear", "VrokCharacter_Cool"}, std::pair{"Currency", "Coins_1"}}) {
        SCOPED_TRACE(item);
        // Both balances are refilled for each item, then committed by the step, so every purchase
        // starts from a known state on disk.
        user.SetSetting(StoreManager::kCoinsKey, 5000);
        user.SetSetting(StoreManager::kGemsKey, 100);
        world.Step();
        const Disk before = OnDisk();
        ASSERT_EQ(before.coins, 5000);

        store.ShopBuyCallback(store.FindItemName(front, item), front);
        EXPECT_EQ(OnDisk(), before) << "nothing is written while the purchase is under way";
        world.Step();
        const Disk after = OnDisk();
        EXPECT_NE(after, before);
        // Either currency may be the price. Skateboard_5 takes 300 coins, leaving 4700, while
        // Coins_1 takes 5 gems and raises the coins, so only the gems fall.
        EXPECT_TRUE(after.coins < before.coins || after.gems < before.gems) << "paid for in the same commit";
        // No change is left waiting for a later commit, so the grant can't lag behind the payment.
        EXPECT_FALSE(world->GetSettings().IsDirty()) << "and granted in it";
    }
}

}  // namespace

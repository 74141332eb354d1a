/*
 * Checks how worn outfit pieces and a chosen board turn into power values. A test authors power
 * entries, marks items as owned, sells board levels where it needs them, and then registers an
 * outfit or board; the getters report what that last registration found active. Ownership goes
 * from item name to id through a lookup installed on the user class, and board levels must also be
 * on sale in the store. Items therefore have to be owned and sold before the registration that is
 * meant to see them.
 */
#include "meta/powers/OutfitPowerManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/save/User.h"
#include "run/pickups/ePickups.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"

namespace {

using game::ePickups;
using game::OutfitPowerManager;
using Power = OutfitPowerManager::eOutfitPower;
using Board = OutfitPowerManager::eSkateboardPower;

/// Items are numbered by name; a test owns some of them.
class OutfitPowerManagerTest : public ::testing::Test {
protected:
    OutfitPowerManagerTest() {
        user = &world.Make<game::User>("User");
        powers = &world.Make<OutfitPowerManager>("Powers");
        store = &world.Make<game::StoreManager>("Store");
        // The lookup searches the map at the time of the call, so items a test adds later are
        // found too. It holds a pointer to this fixture and is set on the class, not on one user.
        game::User::SetItemIdLookup([this](std::string_view name) -> std::optional<int32_t> {
            auto found = ids.find(std::string(name));
            return found == ids.end() ? std::nullopt : std::optional<int32_t>(found->second);
        });
        world.Step();
    }
    // The lookup would otherwise outlive the fixture it points to and be called with a dead
    // pointer in a later test.
    ~OutfitPowerManagerTest() override { game::User::SetItemIdLookup({}); }

    void Own(const std::string& name) {
        // Ids count up from 100 in the order of the calls. A name given twice keeps its first id,
        // because emplace does not replace an entry.
        ids.emplace(name, static_cast<int32_t>(ids.size()) + 100);
        user->Purchase(ids[name]);
    }
    /// The board levels sold in the "Skateboard" front: each owned one for coins, and the free ones.
    void SellBoards(const std::vector<std::string>& free = {}) {
        namespace c = test::catalogue;
        std::vector<c::ItemPtr> items;
        // Sells whatever has been owned so far, so Own must be called first. Outfit pieces land in
        // the board front as well.
        for (const auto& [name, id] : ids) items.push_back(c::Item(id, name, c::Coins(500), {}));
        // Free levels are numbered from 900, well clear of the owned ones. They are not entered in
        // the map, so no ownership can be found for them: only the absent cost can make them
        // count.
        int32_t id = 900;
        for (const std::string& name : free) items.push_back(c::Item(id++, name, nullptr, {}));
        store->InitStore(std::vector<c::FrontPtr>{c::Front("Skateboard", items)});
    }
    OutfitPowerManager::OutfitPower Outfit(std::string name, Power type, int32_t value) {
        OutfitPowerManager::OutfitPower power(std::move(name));
        power.m_PowerType = type;
        power.m_Value = value;
        return power;
    }
    // Builds the full item name, such as "Deck_Upgrade1" for level 1 of "Deck". Own and SellBoards
    // need that full name, while RegisterSkateboard takes the bare board name.
    OutfitPowerManager::SkateboardPower Level(std::string board, int32_t level, Board type, int32_t value) {
        OutfitPowerManager::SkateboardPower power(board + "_Upgrade" + std::to_string(level), level);
        power.m_PowerType = type;
        power.m_Value = value;
        return power;
    }

    test::TestWorld world;
    game::User* user = nullptr;
    OutfitPowerManager* powers = nullptr;
    game::StoreManager* store = nullptr;
    std::map<std::string, int32_t> ids;
};

TEST_F(OutfitPowerManagerTest, OwnedPiecesSumTheirPowersAndHeadgearNeedsItsUpgrade) {
    powers->m_OutfitPowers = {Outfit("Cap_Upgrade1", Power::MagnetTimer, 10), Outfit("Jacket", Power::MagnetTimer, 15),
                              Outfit("Boots", Power::CoinMultiplierTimer, 50),
                              Outfit("Hat_Upgrade1", Power::ManualTimer, 40)};
    Own("Cap_Upgrade1");
    Own("Jacket");
    Own("Boots");
    Own("Hat");  // the headgear, not its upgrade
    powers->RegisterOutfit({{"Headgear", "Cap"}, {"Torso", "Jacket"}, {"Feet", "Boots"}});
    // The values are percentages that add up: 10 and 15 give 1.25. The cap is registered under its
    // plain name, yet its power comes from the owned "Cap_Upgrade1".
    EXPECT_FLOAT_EQ(powers->PickupPower(ePickups::Magnet), 1.25f);
    EXPECT_EQ(powers->m_OutfitPowers[0].m_Value, 10);                      // the authored entries stay as they are
    EXPECT_FLOAT_EQ(powers->PickupPower(ePickups::CoinMultiplier), 1.0f);  // lengthened by the score timer only

    powers->RegisterOutfit({{"Headgear", "Hat"}});
    // Owning the hat alone leaves its 40 percent out. The magnet is back at 1 because a new outfit
    // replaces the old one and does not add to it.
    EXPECT_FLOAT_EQ(powers->ManualPower(), 1.0f);
    EXPECT_FLOAT_EQ(powers->PickupPower(ePickups::Magnet), 1.0f);
}

TEST_F(OutfitPowerManagerTest, ChaseShortensByOutfitAndBoard) {
    powers->m_OutfitPowers = {Outfit("Cloak", Power::MorgwenTimer, 20)};
    powers->m_SkateboardPowers = {Level("Deck", 0, Board::MorgwenTimer, 10)};
    Own("Cloak");
    Own("Deck_Upgrade0");
    SellBoards();
    powers->RegisterOutfit({{"Torso", "Cloak"}});
    EXPECT_FALSE(powers->RegisterSkateboard("Deck"));
    // Here the percentage is taken off: 20 gives 0.8. The board's 10 is not part of this figure,
    // which would be 0.7 with it, and is read separately below.
    EXPECT_FLOAT_EQ(powers->MorgwenPower(), 0.8f);
    EXPECT_EQ(powers->SkateboardPowerValue(Board::MorgwenTimer), 10);
    // A power that no active level carries reads as 0.
    EXPECT_EQ(powers->SkateboardPowerValue(Board::SpeedBoost), 0);
}

TEST_F(OutfitPowerManagerTest, TwoActiveBoardLevelsAskForTheUpgradedBoard) {
    powers->m_SkateboardPowers = {Level("Deck", 0, Board::Magnet, 1), Level("Deck", 1, Board::Teleport, 1),
                                  Level("Deck", 2, Board::SpeedBoost, 5)};
    Own("Deck_Upgrade0");
    Own("Deck_Upgrade1");
    SellBoards();
    // True means that more than one level is active, here 0 and 1. Level 2 is authored and has a
    // value but is not owned, so its speed boost stays off.
    EXPECT_TRUE(powers->RegisterSkateboard("Deck"));
    EXPECT_TRUE(powers->SkateboardPowerActive(Board::Teleport));
    EXPECT_FALSE(powers->SkateboardPowerActive(Board::SpeedBoost));
    // Registering a board without any levels also clears what the previous board had switched on.
    EXPECT_FALSE(powers->RegisterSkateboard("Other"));
    EXPECT_FALSE(powers->SkateboardPowerActive(Board::Magnet));
    EXPECT_FALSE(powers->SkateboardTrail());
}

TEST_F(OutfitPowerManagerTest, ABoardLevelWithoutACostComesWithTheBoardAndUnsoldLevelsCountNot) {
    powers->m_SkateboardPowers = {Level("Deck", 0, Board::Magnet, 1), Level("Deck", 1, Board::Teleport, 1),
                                  Level("Deck", 2, Board::SpeedBoost, 5)};
    Own("Deck_Upgrade1");
    // Level 0 is sold without a cost and never bought, while level 1 is bought: the two ways for a
    // level to count.
    SellBoards({"Deck_Upgrade0"});
    EXPECT_TRUE(powers->RegisterSkateboard("Deck"));  // level 0 free, level 1 owned
    EXPECT_TRUE(powers->SkateboardPowerActive(Board::Magnet));

    // Empties the front but leaves the purchase in place, then registers again so that the levels
    // are worked out against the new stock.
    store->InitStore(std::vector<test::catalogue::FrontPtr>{test::catalogue::Front("Skateboard", {})});
    EXPECT_FALSE(powers->RegisterSkateboard("Deck"));  // owned, but no longer sold
    EXPECT_FALSE(powers->SkateboardPowerActive(Board::Teleport));
}

}  // namespace

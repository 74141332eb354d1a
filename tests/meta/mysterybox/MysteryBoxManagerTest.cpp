/*
 * Exercises the box manager's draw, payout and settings paths on small hand-built tables and on a
 * temporary content folder. A draw first picks a category, with the daily event deciding which
 * jackpot may come up, then a prize in it, and stamps the awarded quantity on the table's own
 * record; paying out then adds that quantity to a stored count. The settings tests follow the text
 * from the shipped files into the save store and on into the mini table. The fixture writes the
 * files before it builds the world, and the user exists before the manager.
 */
#include "meta/mysterybox/MysteryBoxManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "support/TestWorld.h"

namespace {

using game::MysteryBoxManager;
using game::MysteryBoxPrizeDistribution;
using BoxType = MysteryBoxManager::EMysteryBoxType;
using JackPot = MysteryBoxPrizeDistribution::eJackPotType;
using Prize = MysteryBoxPrizeDistribution::MysteryBoxPrize;
using Category = MysteryBoxPrizeDistribution::Rarities;

// Leaves quantityAwarded untouched, since a draw fills it in. A test that pays out a prize without
// drawing it has to set that field itself.
std::shared_ptr<Prize> MakePrize(std::string id, float weight, int32_t min, int32_t max) {
    auto prize = std::make_shared<Prize>();
    prize->m_Id = std::move(id);
    prize->probability = weight;
    prize->quantityMin = min;
    prize->quantityMax = max;
    return prize;
}

// The weights are stored exactly as given and need not sum to one, which lets the tests build
// tables that still have to be normalised or that fall short.
std::shared_ptr<Category> MakeCategory(float weight, std::vector<std::shared_ptr<Prize>> prizes,
                                       JackPot jackpot = JackPot::None) {
    auto category = std::make_shared<Category>();
    category->probability = weight;
    category->prizes = std::move(prizes);
    category->jackpotType = jackpot;
    return category;
}

// The single prize weighs 0.5 on purpose: normalising the rebuilt table would turn it into 1, so
// the value tells whether that step was run.
constexpr const char* kShippedSettings = R"({"$classname": "TamNetClient.Rumblerun2.MysteryBox.MysteryBoxResponse",
  "IsEnabled": true, "MaxAdViews": 4, "PrizeList": [
  {"$classname": "TamNetClient.Rumblerun2.MysteryBox.MysteryBoxPrize", "prizeName": "MysteryBox_Gem",
   "probability": 0.5, "quantityMin": 2, "quantityMax": 3}]})";

/// A save store and the box manager, on a content folder that holds the shipped box settings.
class MysteryBoxManagerTest : public ::testing::Test {
protected:
    // The order matters: the folder and its two files must be there before the world is pointed at
    // them, and the user store comes before the manager that keeps its settings in it. The stamp
    // of 1000 is what the tests compare stored stamps with.
    MysteryBoxManagerTest() {
        std::filesystem::create_directories(m_Folder / "Premium");
        std::ofstream(m_Folder / "Premium" / "PreCached_LuckyDice") << kShippedSettings;
        std::ofstream(m_Folder / "Premium" / "PreCached_LuckyDiceTimestamp") << "1000";
        world.emplace(test::TestWorld::Options{.contentFolder = m_Folder.string()});
        (*world).Make<game::User>("Store");
        boxes = &(*world).Make<MysteryBoxManager>("Boxes");
    }
    // The world goes first, while its content folder still exists. Left to the member destructors,
    // it would outlive the folder, because those run after this body.
    ~MysteryBoxManagerTest() override {
        world.reset();
        std::filesystem::remove_all(m_Folder);
    }

    // The value starts at 0, so a key that yields nothing reads as an empty count.
    static int32_t Stored(std::string_view key) {
        int32_t value = 0;
        game::SaveStore::Get(key, value);
        return value;
    }

    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the path, which is why the destructor has to remove it.
    std::filesystem::path m_Folder =
        std::filesystem::temp_directory_path() / ("rr-boxes-" + std::to_string(::getpid()));
    // Optional so that the constructor can write the files before the world is built and the
    // destructor can end the world before deleting them.
    std::optional<test::TestWorld> world;
    // Points into the world and is valid only until the world is reset.
    MysteryBoxManager* boxes = nullptr;
};

// Normalising works on two levels: the prizes within each category, and the categories against
// each other. In the second category 1.5 and 0.5 sum to 2 and become 0.75 and 0.25; the category
// weights 0.5 and 1.5 become 0.25 and 0.75. The first category's prizes already sum to 1 and keep
// their weights.
TEST_F(MysteryBoxManagerTest, NormalisingScalesOnlySumsThatAreNotExactlyOne) {
    MysteryBoxPrizeDistribution table;
    table.m_rarities = {
        MakeCategory(0.5f, {MakePrize("MysteryBox_Coin", 0.25f, 1, 2), MakePrize("MysteryBox_Gem", 0.75f, 1, 2)}),
        MakeCategory(1.5f, {MakePrize("MysteryBox_Coin", 1.5f, 1, 2), MakePrize("MysteryBox_Gem", 0.5f, 1, 2)},
                     JackPot::NormalJackpot)};
    MysteryBoxManager::NormaliseProbabilities(table);
    EXPECT_FLOAT_EQ(table.m_rarities[0]->prizes[0]->probability, 0.25f);
    EXPECT_FLOAT_EQ(table.m_rarities[1]->prizes[0]->probability, 0.75f);  // a sum of 2 is halved
    EXPECT_FLOAT_EQ(table.m_rarities[1]->prizes[1]->probability, 0.25f);
    EXPECT_FLOAT_EQ(table.m_rarities[0]->probability, 0.25f);  // jackpot categories count too
    EXPECT_FLOAT_EQ(table.m_rarities[1]->probability, 0.75f);

    MysteryBoxPrizeDistribution whole;
    // The categories have no prizes, so this also covers summing an empty list. Halves are exact
    // in binary, which allows the strict comparison below.
    whole.m_rarities = {MakeCategory(0.5f, {}), MakeCategory(0.5f, {})};
    MysteryBoxManager::NormaliseProbabilities(whole);
    EXPECT_EQ(whole.m_rarities[0]->probability, 0.5f);

    MysteryBoxPrizeDistribution empty;  // weights of 0 stay 0 rather than becoming NaN
    empty.m_rarities = {MakeCategory(0, {MakePrize("MysteryBox_Coin", 0, 1, 2)})};
    MysteryBoxManager::NormaliseProbabilities(empty);
    EXPECT_EQ(empty.m_rarities[0]->probability, 0);
    EXPECT_EQ(empty.m_rarities[0]->prizes[0]->probability, 0);
}

TEST_F(MysteryBoxManagerTest, TheDailyEventDecidesWhichJackpotCanComeUp) {
    // Both categories weigh the same, so only the jackpot type can explain a steady result. If the
    // event were ignored, fifty draws would hardly all land on the same index.
    boxes->mysteryBoxPrizes.m_rarities = {
        MakeCategory(1, {MakePrize("MysteryBox_Coin", 1, 1, 1)}, JackPot::DailyEventJackpot),
        MakeCategory(1, {MakePrize("MysteryBox_Jackpot", 1, 1, 1)}, JackPot::NormalJackpot)};
    for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(boxes->SelectCategory(boxes->mysteryBoxPrizes), 1);

    // A mystery-box daily event swaps the jackpots.
    auto& events = (*world).Make<game::DailyEventManager>("Events");
    events.currentEvent = std::make_shared<game::DailyEvent>();
    events.currentEvent->type = game::eDailyEventType::MysteryBoxBonus;
    for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(boxes->SelectCategory(boxes->mysteryBoxPrizes), 0);
    // An event of another type counts like no event at all: the normal jackpot is back.
    events.currentEvent->type = game::eDailyEventType::FootballCoinBonus;
    EXPECT_EQ(boxes->SelectCategory(boxes->mysteryBoxPrizes), 1);
    events.currentEvent.reset();

    boxes->mysteryBoxPrizes.m_rarities = {
        MakeCategory(1, {MakePrize("MysteryBox_Coin", 1, 1, 1)}, JackPot::DailyEventJackpot)};
    // With the event cleared, the only category is barred. The selection reports that as -1, and
    // the draw has to turn it into a null prize rather than use it as an index.
    EXPECT_EQ(boxes->SelectCategory(boxes->mysteryBoxPrizes), -1);
    EXPECT_EQ(boxes->GenerateRandomPrize(BoxType::Standard), nullptr);
    // A value that has no table yields null, not one of the existing tables.
    EXPECT_EQ(boxes->GetPrizesFromEnum(static_cast<BoxType>(7)), nullptr);
}

TEST_F(MysteryBoxManagerTest, ADrawReturnsTheTablesOwnRecordWithAQuantityBelowTheMaximum) {
    // The test keeps its own pointer to the record in the table, so it can check that a draw hands
    // out that very object and can change its range later.
    auto range = MakePrize("MysteryBox_Coin", 1, 5, 10);
    boxes->superMysteryBox.m_rarities = {MakeCategory(1, {range})};
    std::set<int32_t> seen;
    for (int draw = 0; draw < 300; ++draw) {
        MysteryBoxManager::PrizePtr prize = boxes->GenerateRandomPrize(BoxType::Super);
        ASSERT_EQ(prize, range);
        // The quantity is read straight after each draw because the next draw writes to the same
        // shared record.
        seen.insert(prize->quantityAwarded);
    }
    // The maximum is exclusive: a range of 5 to 10 awards 5 to 9. With five equally likely values,
    // 300 draws practically cannot miss one.
    EXPECT_EQ(seen, (std::set<int32_t>{5, 6, 7, 8, 9}));

    // Equal bounds would make an empty range under that rule, but they award the minimum instead.
    // Records with a fixed quantity depend on this.
    range->quantityMax = 5;
    EXPECT_EQ(boxes->GenerateRandomPrize(BoxType::Super)->quantityAwarded, 5);

    // Prize weights that fall short of the draw leave it without a prize.
    boxes->mysteryBoxLite.m_rarities = {MakeCategory(1, {MakePrize("MysteryBox_Coin", 0.2f, 1, 1)})};
    int none = 0;
    // A null result adds one. With a weight of 0.2 about four draws in five find nothing, so some
    // 400 of 500 are expected, and the bounds leave wide room for chance.
    for (int draw = 0; draw < 500; ++draw) none += boxes->GenerateRandomPrize(BoxType::Mini) == nullptr;
    EXPECT_GT(none, 300);
    EXPECT_LT(none, 480);
}

TEST_F(MysteryBoxManagerTest, TokensAtTheLimitAreRedrawnFromTheStandardTable) {
    // Without a character the limit is 0, so every token draw is replaced.
    boxes->superMysteryBox.m_rarities = {MakeCategory(1, {MakePrize("MysteryBox_Token", 1, 3, 3)})};
    // The standard table holds tokens too, so one redraw is not enough: it has to go on until
    // something else comes up. Were it drawn only once, half the results would be tokens, and
    // twenty passes in a row would be a one in a million chance.
    boxes->mysteryBoxPrizes.m_rarities = {
        MakeCategory(1, {MakePrize("MysteryBox_Token", 0.5f, 1, 1), MakePrize("MysteryBox_Board", 0.5f, 2, 2)})};
    for (int draw = 0; draw < 20; ++draw) {
        MysteryBoxManager::PrizePtr prize = boxes->GenerateRandomPrize(BoxType::Super);
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->m_Id, "MysteryBox_Board");
    }
}

TEST_F(MysteryBoxManagerTest, PrizesAddToTheirStoredCounts) {
    struct Case {
        const char* id;
        const char* key;
    };
    for (const Case& c :
         {Case{"MysteryBox_Coin", "Currency_Coins"}, Case{"MysteryBox_Jackpot", "Currency_Coins"},
          Case{"MysteryBox_Gem", "Currency_Gems"}, Case{"MysteryBox_Board", "Boost_Skateboard"},
          Case{"MysteryBox_StartBoost", "Boost_BoostStart"}, Case{"MysteryBox_ScoreBoost", "Boost_ScoreBoost"}}) {
        // Coins and the jackpot go to the same key, so the balance is read anew for each case: the
        // second starts with the 7 the first one added.
        const int32_t before = Stored(c.key);
        auto prize = MakePrize(c.id, 1, 1, 1);
        // Paying out uses the awarded quantity and not the range, which is 1 to 1 here and would
        // give a different sum.
        prize->quantityAwarded = 7;
        boxes->RewardPlayerForPrize(prize);
        EXPECT_EQ(Stored(c.key), before + 7) << c.id;
    }
    const int32_t coins = Stored("Currency_Coins");
    // An id without a stored count and a null prize are both passed over without touching the
    // coins.
    boxes->RewardPlayerForPrize(MakePrize("MysteryBox_Hat", 1, 1, 1));
    boxes->RewardPlayerForPrize(nullptr);
    EXPECT_EQ(Stored("Currency_Coins"), coins);
}

TEST_F(MysteryBoxManagerTest, TheShippedSettingsReplaceOlderOnesAndRebuildTheMiniTable) {
    boxes->UpdateRewardBox();
    ASSERT_EQ(boxes->mysteryBoxLite.m_rarities.size(), 1u);
    const auto& category = boxes->mysteryBoxLite.m_rarities[0];
    // The server's list has no categories, so the whole of it goes into one category of weight 1,
    // which is then the one a draw picks.
    EXPECT_EQ(category->probability, 1);
    ASSERT_EQ(category->prizes.size(), 1u);
    EXPECT_EQ(category->prizes[0]->m_Id, "MysteryBox_Gem");
    EXPECT_FLOAT_EQ(category->prizes[0]->probability, 0.5f);  // not normalised again
    EXPECT_TRUE(boxes->CanDisplayMysteryBoxReward());
    EXPECT_EQ(boxes->RewardBoxMax(), 4);
    int64_t stamp = 0;
    ASSERT_TRUE(game::SaveStore::Get(MysteryBoxManager::kSettingsTimestampKey, stamp));
    EXPECT_EQ(stamp, 1000);

    // Stored settings as new as the shipped ones stay; a disabled reply leaves a category without prizes.
    game::User::Instance()->SetSetting(MysteryBoxManager::kSettingsKey,
                                       R"({"$classname": "TamNetClient.Rumblerun2.MysteryBox.MysteryBoxResponse",
                                           "IsEnabled": false, "MaxAdViews": 2, "PrizeList": []})");
    // The stored stamp is still 1000, equal to the shipped one. Only an older stamp lets the
    // shipped copy in, so the disabled reply is what gets read.
    boxes->UpdateRewardBox();
    EXPECT_FALSE(boxes->CanDisplayMysteryBoxReward());
    ASSERT_EQ(boxes->mysteryBoxLite.m_rarities.size(), 1u);
    // The category itself remains, so code that looks at the first one still finds it; the draw
    // below then ends without a prize.
    EXPECT_TRUE(boxes->mysteryBoxLite.m_rarities[0]->prizes.empty());
    EXPECT_EQ(boxes->GenerateRandomPrize(BoxType::Mini), nullptr);

    // Stored text that does not read counts as none: the table stays as it was.
    game::User::Instance()->SetSetting(MysteryBoxManager::kSettingsKey, "{broken");
    // The table was empty after the step before, so one is put in by hand. Its single prize would
    // be gone if the unreadable text had led to a rebuild.
    boxes->mysteryBoxLite.m_rarities = {MakeCategory(1, {MakePrize("MysteryBox_Coin", 1, 1, 1)})};
    boxes->UpdateRewardBox();
    ASSERT_EQ(boxes->mysteryBoxLite.m_rarities.size(), 1u);
    EXPECT_EQ(boxes->mysteryBoxLite.m_rarities[0]->prizes.size(), 1u);

    // An older stored stamp is replaced by the shipped copy.
    game::User::Instance()->SetSetting(MysteryBoxManager::kSettingsTimestampKey, int64_t{999});
    // 999 is below the shipped 1000, so the shipped text overwrites the broken one and the box is
    // enabled again.
    boxes->UpdateRewardBox();
    EXPECT_TRUE(boxes->CanDisplayMysteryBoxReward());
}

// The video box's prizes come from the server: one that lies must not turn the free box into a bill.
TEST_F(MysteryBoxManagerTest, ServerPrizesThatCannotBeGivenAreLeftOutAndAHugeOneStopsAtTheLargestBalance) {
    // Doubled braces come out of the formatter as single ones; the plain pair is where the prizes
    // go.
    const auto settings = [](std::string_view prizes) {
        return fmt::format(R"({{"$classname": "TamNetClient.Rumblerun2.MysteryBox.MysteryBoxResponse",
                                "IsEnabled": true, "MaxAdViews": 4, "PrizeList": [{}]}})",
                           prizes);
    };
    const auto prize = [](std::string_view name, double share, int32_t min, int32_t max) {
        return fmt::format(R"({{"$classname": "TamNetClient.Rumblerun2.MysteryBox.MysteryBoxPrize", "prizeName": "{}",
                                "probability": {}, "quantityMin": {}, "quantityMax": {}}})",
                           name, share, min, max);
    };
    // This first update stores the shipped stamp. Without it the next update could take the
    // shipped copy as newer and overwrite the settings written below.
    boxes->UpdateRewardBox();
    game::User& user = *game::User::Instance();
    // Four of the five prizes must drop out: a negative quantity, a minimum above its maximum, an
    // id that cannot be paid out and a negative weight. Only the last one, with its huge but valid
    // range, stays.
    user.SetSetting(MysteryBoxManager::kSettingsKey,
                    settings(fmt::format("{}, {}, {}, {}, {}", prize("MysteryBox_Coin", 1, -9000000, -9000000),
                                         prize("MysteryBox_Gem", 1, 5, 2), prize("MysteryBox_Hat", 1, 1, 1),
                                         prize("MysteryBox_Board", -1, 1, 2),
                                         prize("MysteryBox_Coin", 1, INT32_MAX - 1, INT32_MAX))));
    boxes->UpdateRewardBox();
    const auto& prizes = boxes->mysteryBoxLite.m_rarities.at(0)->prizes;
    ASSERT_EQ(prizes.size(), 1u);
    // Two of the prizes are coins, so the minimum shows which of them was kept.
    EXPECT_EQ(prizes[0]->quantityMin, INT32_MAX - 1);

    user.SetSetting("Currency_Coins", 50000);
    // The exclusive maximum fixes the award at INT32_MAX - 1. Added to 50000 it would overflow a
    // 32-bit count, so the balance has to stop at INT32_MAX.
    boxes->RewardPlayerForPrize(boxes->GenerateRandomPrize(BoxType::Mini));
    EXPECT_EQ(Stored("Currency_Coins"), INT32_MAX);

    // Nothing at all that can be given, or only prizes that are never drawn: the prizes stay as they were, rather
    // than a box that opens on nothing.
    for (const std::string& nothing : {prize("MysteryBox_Coin", 1, -100, -1), prize("MysteryBox_Gem", 0, 1, 5)}) {
        SCOPED_TRACE(nothing);
        user.SetSetting(MysteryBoxManager::kSettingsKey, settings(nothing));
        boxes->UpdateRewardBox();
        ASSERT_EQ(boxes->mysteryBoxLite.m_rarities.at(0)->prizes.size(), 1u);
        // The earlier minimum proves that the old prizes are still there, in the second pass as
        // well as the first.
        EXPECT_EQ(boxes->mysteryBoxLite.m_rarities[0]->prizes[0]->quantityMin, INT32_MAX - 1);
        EXPECT_TRUE(boxes->CanDisplayMysteryBoxReward());
    }
}

TEST_F(MysteryBoxManagerTest, WithoutShippedSettingsTheMiniTableStays) {
    // The files go after the world is up, so it is the update that meets the missing folder. It
    // logs an error and leaves the hand-built table alone.
    std::filesystem::remove_all(m_Folder / "Premium");
    boxes->mysteryBoxLite.m_rarities = {MakeCategory(1, {MakePrize("MysteryBox_Coin", 1, 1, 1)})};
    boxes->UpdateRewardBox();
    EXPECT_TRUE(world->Log().Contains(engine::LogLevel::Error, "Unable to load precache for lucky dice."));
    EXPECT_EQ(boxes->mysteryBoxLite.m_rarities[0]->prizes[0]->m_Id, "MysteryBox_Coin");
}

}  // namespace

/*
 * Runs the hunt manager against a clock the tests can set, a small store and a user's save, and
 * reads back its counters, prizes and saved keys. Start builds the manager, so whatever it should
 * find in the save has to be written before that call. After it the tests also change the
 * manager's fields directly to reach states that would otherwise take long play. Dates are written
 * in local time and converted, because the clock takes UTC.
 */
#include "meta/hunt/WeeklyHuntManager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/save/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/WallClock.h"
#include "run/characters/CharacterManager.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"

namespace {

using game::WeeklyHuntManager;

/// A hunt from 1 June 2027 in weeks of 7 days, the device's zone two hours ahead of UTC, with an outfit as the
/// grand prize.
class WeeklyHuntManagerTest : public ::testing::Test {
protected:
    static constexpr int64_t kZone = 2 * engine::TimeSpan::kTicksPerHour;

    WeeklyHuntManagerTest() {
        auto clock = std::make_unique<engine::FixedWallClock>(LocalToUtc(2027, 6, 3, 12), world.Clock(), kZone);
        // The plain pointer is taken before the clock is handed to the world, so tests can still
        // move the time; it is valid as long as the world keeps that clock.
        wall = clock.get();
        world->SetWallClock(std::move(clock));
        user = &world.Make<game::User>("Store");
        store = &world.Make<game::StoreManager>("Catalogue");
        using namespace test::catalogue;
        // Item 20 is a bundle that refers to the outfit, item 10, so the tests can own either one
        // without the other.
        store->InitStore(std::vector<FrontPtr>{
            Front("Gear", {Item(10, "Vrok_Varsity", Gems(150), {Tag("Vrok"), Tag("Hidden")})}),
            Front("CelebrityScoop", {Item(20, "Scoop", Gems(100), {Reference("Gear", "Vrok_Varsity")})}),
        });
    }

    // Noon local time becomes 10:00 UTC, and midnight at the start of 8 June becomes 22:00 UTC on
    // 7 June.
    static int64_t LocalToUtc(int year, int month, int day, int hour = 0, int minute = 0) {
        return engine::DateTime(year, month, day, hour, minute).Ticks() - kZone;
    }

    WeeklyHuntManager& Start() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Hunt");
        // The object stays inactive while its fields are filled, so the dates and prizes are in
        // place when it is switched on and stepped.
        object->SetActive(false);
        hunt = object->AddComponent<WeeklyHuntManager>().Get();
        hunt->HuntStartDateWorld = game::DateTimeProperty(engine::DateTime(2027, 6, 1));
        hunt->m_huntData = {{"MysteryBox_Coin", 20, "Icon_Graphic_Coin", 500, ""},
                            {"Gem", 20, "Icon_Graphic_Gem", 5, ""},
                            {"MysteryBox_Board", 20, "Icon_Graphic_Skateboard", 3, ""}};
        // The grand prize needs 30 tokens, fewer than the 60 of the three weeks together, so it
        // can be reached with weeks unfinished.
        hunt->WeeklyHuntGrandPrizeTokenQuantity = 30;
        auto prize = std::make_shared<game::ScoopPrizeData>();
        prize->ItemName = "Scoop";
        prize->ProductCategory = "CelebrityScoop";
        hunt->m_ScoopPrize = prize;
        object->SetActive(true);
        world.Step();
        return *hunt;
    }

    int32_t Stored(std::string_view key) {
        // The odd starting value keeps a key that was not found from passing for a stored 0.
        int32_t value = -99;
        user->GetSetting(key, value);
        return value;
    }

    test::TestWorld world;
    engine::FixedWallClock* wall = nullptr;
    game::User* user = nullptr;
    game::StoreManager* store = nullptr;
    WeeklyHuntManager* hunt = nullptr;
};

TEST_F(WeeklyHuntManagerTest, WeeksFollowTheLocalCalendar) {
    Start();
    struct Case {
        int month, day, hour, minute, week;
    };
    // A date before the start counts as week 1, and the weeks turn at local midnight. The first
    // minute of 8 June is already week 2 although it is still 7 June in UTC, and 22 June gives 4,
    // past the last week.
    for (const Case& c : {Case{5, 20, 9, 0, 1}, Case{6, 7, 23, 59, 1}, Case{6, 8, 0, 0, 2}, Case{6, 21, 23, 59, 3},
                          Case{6, 22, 0, 0, 4}}) {
        wall->Set(LocalToUtc(2027, c.month, c.day, c.hour, c.minute));
        EXPECT_EQ(hunt->GetCurrentWeek(), c.week) << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
    }
    // Half a second over, as the clock moves on a little with each reading.
    wall->Set(LocalToUtc(2027, 6, 7, 23, 30) - engine::TimeSpan::kTicksPerSecond / 2);
    EXPECT_EQ(hunt->GetTimeLeftAsString(1), "00:30:00");
    // A week still to come and the 4 that stands for the time after the hunt both give an empty
    // text.
    EXPECT_EQ(hunt->GetTimeLeftAsString(2), "");
    EXPECT_EQ(hunt->GetTimeLeftAsString(4), "");
}

TEST_F(WeeklyHuntManagerTest, TokensFillTheWeekOnceAndAlwaysCountOverall) {
    Start();
    ASSERT_EQ(hunt->_week, 1);
    // Nineteen tokens are one short of the week's 20, so the next one must be what earns the
    // prize.
    for (int i = 0; i < 19; ++i) hunt->TokenCollected();
    EXPECT_FALSE(hunt->WaitingToAwardPrize());
    hunt->TokenCollected();
    EXPECT_TRUE(hunt->WaitingToAwardPrize());
    EXPECT_EQ(Stored("HuntCount1"), 20);
    user->SetSetting("HuntCount1", 7);  // shows that a complete week writes no more
    hunt->TokenCollected();
    EXPECT_EQ(hunt->GetCounter(0), 20);
    EXPECT_EQ(Stored("HuntCount1"), 7);
    EXPECT_EQ(Stored("HuntOverall"), 21);
    EXPECT_TRUE(hunt->IsComplete());

    user->SetSetting("Currency_Coins", 100);
    hunt->CollectPrize();
    EXPECT_EQ(Stored("Currency_Coins"), 600);
    EXPECT_FALSE(hunt->WaitingToAwardPrize());
    hunt->m_huntData[0].m_Id = "Spoon";
    // Collecting cleared this flag, so it is set by hand to show that an unknown prize clears it
    // too.
    hunt->_huntPrizeEarned = true;
    hunt->CollectPrize();
    EXPECT_EQ(Stored("Currency_Coins"), 600) << "an unknown prize grants nothing";
    EXPECT_FALSE(hunt->WaitingToAwardPrize());
    hunt->m_huntData[0].m_Id = "MysteryBox_Coin";
    // Only 100 of the prize's 500 coins fit below the limit, so the total has to stop there.
    user->SetSetting("Currency_Coins", INT32_MAX - 100);
    hunt->CollectPrize();
    EXPECT_EQ(Stored("Currency_Coins"), INT32_MAX) << "a full wallet stays full rather than wrap round to a debt";
    hunt->m_huntData[0].m_rewardQuantity = -500;  // the prize comes from the server's bulletin
    hunt->CollectPrize();
    EXPECT_EQ(Stored("Currency_Coins"), INT32_MAX) << "a prize below zero takes nothing away";

    wall->Set(LocalToUtc(2027, 7, 1));
    // The test moves the clock without stepping the world, so it brings the stored week up to date
    // itself.
    hunt->_week = hunt->GetCurrentWeek();
    hunt->TokenCollected();
    EXPECT_EQ(Stored("HuntOverall"), 21) << "after the hunt nothing is counted";
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "Should not be here."));
}

TEST_F(WeeklyHuntManagerTest, ANewStartDateResetsTheCountersAndTheSameOneKeepsThem) {
    // This is the same date that Start gives the manager, so the saved counts of 4 and 9 belong to
    // the current hunt and are kept.
    user->SetSetting("HuntStart", int64_t{game::DateTimeProperty(engine::DateTime(2027, 6, 1)).GetEpoch()});
    user->SetSetting("HuntCount1", 4);
    user->SetSetting("HuntOverall", 9);
    Start();
    EXPECT_EQ(hunt->GetCounter(0), 4);
    EXPECT_EQ(hunt->overallCount, 9);
    // The first manager has to be gone before Start makes another on the same save.
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&hunt->GetSceneObject()));

    // This number does not match the hunt's start date, so both counters go back to 0, in the save
    // as well as in memory.
    user->SetSetting("HuntStart", int64_t{12345});
    Start();
    EXPECT_EQ(hunt->GetCounter(0), 0);
    EXPECT_EQ(Stored("HuntCount1"), 0);
    EXPECT_EQ(Stored("HuntOverall"), 0);
}

TEST_F(WeeklyHuntManagerTest, TheGrandPrizeWaitsUntilItsOutfitIsOwned) {
    Start();
    EXPECT_TRUE(hunt->CanUpsellReward());
    EXPECT_FALSE(hunt->WaitingToAwardOverallPrize());
    // The total is written to the save alone and the manager follows it, so no token has to be
    // collected here.
    user->SetSetting("HuntOverall", 30);
    EXPECT_TRUE(hunt->IsOverallComplete());
    EXPECT_TRUE(hunt->WaitingToAwardOverallPrize());

    // Only the outfit is bought, not the bundle 20 that offers it, and that is enough to end both
    // the award and the offer.
    user->Purchase(10);
    EXPECT_FALSE(hunt->WaitingToAwardOverallPrize()) << "the outfit is owned already";
    EXPECT_FALSE(hunt->CanUpsellReward());

    std::erase(*user->m_PurchaseList, 10);
    EXPECT_TRUE(hunt->CanUpsellReward());
    hunt->AdditionalDiscountIDs = {99};
    user->Purchase(99);
    EXPECT_FALSE(hunt->CanUpsellReward()) << "an owned related item stops the offer";
    hunt->AdditionalDiscountIDs.clear();
    // Equipping the bundle has to record both the bundle and the outfit in it as bought, and to
    // put the outfit on.
    hunt->EquipReward(hunt->RewardProduct());
    EXPECT_TRUE(user->CheckPurchase(20));
    EXPECT_TRUE(user->CheckPurchase(10));
    std::string worn;
    EXPECT_TRUE(user->GetSetting("Outfit_Vrok_Gear", worn));
    EXPECT_EQ(worn, "Vrok_Varsity");
}

TEST_F(WeeklyHuntManagerTest, WithoutPrizeDataTheGrandPrizeIsNeverOffered) {
    Start();
    hunt->m_ScoopPrize = nullptr;
    // The product is cleared along with the prize data, or one looked up earlier could still be
    // returned.
    hunt->_rewardProduct = nullptr;
    EXPECT_FALSE(hunt->RewardProduct());
    EXPECT_FALSE(hunt->CanUpsellReward());
    EXPECT_FALSE(hunt->PrizeOfferString());
    // With no prize data to go by, the answer is that the prize is an outfit.
    EXPECT_TRUE(hunt->CelebrityScoopPrizeIsOutfit());
}

}  // namespace

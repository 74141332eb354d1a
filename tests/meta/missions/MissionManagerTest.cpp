/*
 * Runs a MissionManager against the save store in a small test world: drawing groups from the
 * pool, counting, refilling, storing, levelling, skipping and paying bonuses. Reports enter
 * through IncrementMissionScore and reach the top mission of a group; a completed one goes to the
 * last-run list and another takes its place. Build fills the pools and thresholds before it loads
 * the groups, since a group without stored data is drawn from that pool. The save store outlives
 * the manager, so a test plays a restart by destroying the manager and calling Build again. Tests
 * that plant a mission push it into the pool and take it out by name, which keeps it from being in
 * two places.
 */
#include "meta/missions/MissionManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/platform/AllocationCounter.h"
#include "run/flow/GameController.h"
#include "support/TestWorld.h"

namespace {

using game::GameController;
using game::Mission;
using game::MissionManager;
using Objective = Mission::EObjectiveType;

// The target list gets a single entry, and the first entry is the one in force.
std::shared_ptr<Mission> Authored(std::string name, Objective objective, int32_t target,
                                  Mission::EMissionType type = Mission::EMissionType::Short) {
    auto mission = std::make_shared<Mission>();
    mission->m_Name = std::move(name);
    mission->m_ObjectiveType = objective;
    mission->m_ScalingTarget = {target};
    mission->m_MissionType = type;
    return mission;
}

/// A game that has passed its tutorial, with a mission manager of twelve easy jump missions (so every top mission
/// takes a jump), a medium and a hard pool of two each.
class MissionManagerTest : public ::testing::Test {
protected:
    MissionManagerTest() { Build(); }

    // May be called again once the old manager is destroyed: the game object is kept and a new
    // manager is made with freshly authored pools.
    void Build() {
        // The wait for the menu is limited to 120 frames, so a start that stalls can't hang the
        // test.
        if (!game) {
            game = &world.Make<GameController>("Game");
            // Start-up reaches the menu on its own; the missions are built on a game that has finished it.
            for (int frame = 0; frame < 120 && game->state() != GameController::State::MainMenu; ++frame) world.Step();
        }
        // Reports are ignored until the tutorial is complete, so without this flag the counters in
        // the tests would stay at 0.
        game->tutorialComplete(true);
        manager = &world.Make<MissionManager>("Missions");
        for (int i = 0; i < 12; ++i)
            manager->m_EasyPool.push_back(Authored("Easy" + std::to_string(i), Objective::k_jump, 3));
        for (int i = 0; i < 2; ++i) {
            manager->m_MediumPool.push_back(Authored("Medium" + std::to_string(i), Objective::k_roll, 5));
            manager->m_HardPool.push_back(Authored("Hard" + std::to_string(i), Objective::k_roll, 9));
        }
        // The threshold is picked by level / 5. Level 30 gives index 6, so the list needs seven
        // entries, and the last differs to show when it comes into use.
        manager->m_ScoreThresholds = {3, 3, 3, 3, 3, 3, 5};
        world.Step();
        manager->GetFromServer();
    }

    // The text starts out empty, so tests compare with "" to see whether anything was stored.
    std::string Stored(std::string_view key) {
        std::string text;
        game::SaveStore::Get(key, text);
        return text;
    }

    // Gives the live record that leads the group at the moment of the call. After a completion or
    // a skip the same call gives the replacement, which is why tests copy the name beforehand.
    Mission& Top(int group) { return *(*manager->GetActiveMissions())[static_cast<size_t>(group)].TopMission(); }

    test::TestWorld world;
    GameController* game = nullptr;
    MissionManager* manager = nullptr;
};

TEST_F(MissionManagerTest, FirstStartDrawsThreeGroupsOnceAndStoresThem) {
    for (int group = 0; group < 3; ++group) {
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                         "Failed to load existing data for mission group " + std::to_string(group)));
    }
    // Twelve easy missions less three groups of three leave three. The medium and hard ones are
    // not in the pool at the starting level.
    EXPECT_EQ(manager->m_MissionPool.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(Stored("MissionGroup_" + std::to_string(i)), "");
}

TEST_F(MissionManagerTest, ReportsWaitForTheTutorialAndReachOnlyMatchingTopMissions) {
    game->tutorialComplete(false);
    EXPECT_FALSE(manager->IncrementMissionScore(Objective::k_jump, 1));
    EXPECT_EQ(Top(0).m_Counter, 0);
    game->tutorialComplete(true);
    // No top mission asks for rolls, so this report changes no counter.
    EXPECT_FALSE(manager->IncrementMissionScore(Objective::k_roll, 1));
    // The return value tells whether a mission was completed. Two jumps of three complete none, so
    // it is false although all three counters move.
    EXPECT_FALSE(manager->IncrementMissionScore(Objective::k_jump, 2));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Top(i).m_Counter, 2);
    // The second mission in the group also asks for jumps, yet it has to wait until it leads.
    const Mission& second = *(*manager->GetActiveMissions())[0].m_missions[1];
    EXPECT_EQ(second.m_Counter, 0);
}

TEST_F(MissionManagerTest, ACompletionInARunRefillsAtOnceAndIsStoredWhenTheRunIsLeft) {
    const std::string before = Stored("MissionGroup_0");
    // While the run lasts, changes stay in memory; the store is compared with the text taken just
    // before.
    game->SetState(GameController::State::Endless);
    const std::string completedName = Top(0).m_Name;
    int completions = 0;
    manager->OnMissionComplete.Add([&](const auto& completed, const auto& drawn) {
        EXPECT_TRUE(completed->IsComplete());  // raised before the record goes back to the pool
        EXPECT_TRUE(drawn);
        ++completions;
    });
    // All three top missions need three jumps, so one report completes them together and raises
    // the event three times.
    EXPECT_TRUE(manager->IncrementMissionScore(Objective::k_jump, 3));
    EXPECT_EQ(completions, 3);
    EXPECT_NE(Top(0).m_Name, completedName);
    ASSERT_EQ(manager->GetCompletedLastRun().size(), 3u);
    // The list follows the order of the groups, so index 0 is the mission that led group 0.
    EXPECT_EQ(manager->GetCompletedLastRun()[0]->m_Name, completedName);
    EXPECT_EQ(Stored("MissionGroup_0"), before);
    EXPECT_EQ(manager->GetTotalCompleteMissions(), 3);

    // Leaving the run is what writes the groups, now with the replacement in the stored text.
    game->SetState(GameController::State::Death);
    EXPECT_NE(Stored("MissionGroup_0"), before);
    EXPECT_NE(Stored("MissionGroup_0").find(Top(0).m_Name), std::string::npos);
}

TEST_F(MissionManagerTest, TickingARunAllocatesNothingAndStoresNothing) {
    // The target of 1000 is far out of reach, so no completion with its refill falls into the
    // measured stretch.
    manager->m_MissionPool.push_back(Authored("Lane", Objective::k_runInSameLane, 1000));
    (*manager->GetActiveMissions())[1].m_missions[0] = manager->GetMissionFromPool("Lane");
    game->SetState(GameController::State::Endless);
    manager->StartTimedMission(Objective::k_runInSameLane);
    const std::string before = Stored("MissionGroup_1");
    world.Step(2);
    // The count is per thread, so allocations on other threads don't disturb it. The three calls
    // cover a report that matches, the per-frame update and a report that matches nothing.
    const int64_t allocations = engine::AllocationCounter::ThisThreadCount();
    manager->IncrementMissionScore(Objective::k_jump, 1);
    manager->OnFrame();
    manager->IncrementMissionScore(Objective::k_roll, 1);
    EXPECT_EQ(engine::AllocationCounter::ThisThreadCount(), allocations);
    world.Step(30);
    // The timed mission did grow over these frames, so the unchanged stored text below is not just
    // the result of nothing having happened.
    EXPECT_GT(Top(1).m_Counter, 0.4f);
    EXPECT_EQ(Stored("MissionGroup_1"), before);
}

TEST_F(MissionManagerTest, GroupsAndProgressSurviveARestartAndBrokenTextCountsAsMissing) {
    manager->IncrementMissionScore(Objective::k_jump, 2);
    manager->m_MissionPool.front()->m_TimerStarted = true;
    const std::string top0 = Top(0).m_Name;
    const std::string top1 = Top(1).m_Name;
    // The text breaks off inside the list and can't be parsed, so this group has to be treated as
    // if it had no data.
    game::SaveStore::Set("MissionGroup_2", std::string("{\"m_missions\": [broken"));

    // The old manager has to be gone before Build makes the next one; a delayed destruction would
    // leave two in the world.
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&manager->GetSceneObject()));
    // The first start logged a warning for each of the three groups. Clearing them lets the count
    // below cover the restart alone.
    world.Log().Clear();
    Build();
    EXPECT_EQ(Top(0).m_Name, top0);
    EXPECT_EQ(Top(0).m_Counter, 2);
    EXPECT_EQ(Top(1).m_Name, top1);
    int regenerated = 0;  // only the broken group is drawn anew
    for (const auto& entry : world.Log().Entries())
        regenerated += entry.text.find("Failed to load") != std::string::npos;
    EXPECT_EQ(regenerated, 1);
    // Build authored all twelve easy missions again. A pool of three shows that the restored
    // groups took their nine out of it, so no mission is in a group and in the pool at once.
    EXPECT_EQ(manager->m_MissionPool.size(), 3u);
}

TEST_F(MissionManagerTest, ARepooledMissionComesBackDisarmed) {
    auto lane = Authored("Lane", Objective::k_runInSameLane, 1);
    // A timer left running would let the mission count as soon as it is drawn again, before
    // anything armed it.
    lane->m_TimerStarted = true;
    manager->RepoolMission(lane);
    EXPECT_FALSE(lane->m_TimerStarted);
    // The pool holds the same object that was handed in, at its end, and not a clone.
    EXPECT_EQ(manager->m_MissionPool.back(), lane);
}

TEST_F(MissionManagerTest, PointsLevelUpCarryTheRemainderAndOpenThePools) {
    // Each case gives a starting level and score, the points to add and what should come of it.
    // From level 14 with 2 points, 2 more make 4: the threshold of 3 is passed, level 15 is
    // reached and 1 is carried over. At level 7, 2 points stay below 3 and just fill the bar.
    struct Case {
        int32_t level, score, points;
        int32_t wantLevel, wantScore;
        size_t poolGrowth;
    };
    // Thresholds by level / 5: 3 up to 29, 5 from 30.
    const Case cases[] = {
        {14, 2, 2, 15, 1, 2},  // the medium pool joins
        {29, 2, 1, 30, 0, 2},  // the hard pool joins
        {30, 4, 1, 30, 0, 0},  // at the top: the bar empties, nothing joins
        {7, 0, 2, 7, 2, 0},
    };
    for (const Case& c : cases) {
        game::SaveStore::Set("MissionLevel", c.level);
        game::SaveStore::Set("MissionManager_CurrentScore", c.score);
        // The level and score are in the store by now, and a new manager picks them up from there.
        engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&manager->GetSceneObject()));
        Build();
        // Measured after Build, because a restart at a higher level may already have the medium
        // pool in it. From 29 to 30 the growth of 2 is the hard pool alone.
        const size_t pool = manager->m_MissionPool.size();
        manager->IncreaseMissionScore(c.points);
        EXPECT_EQ(manager->CurrentLevel(), c.wantLevel) << c.level;
        EXPECT_EQ(manager->CurrentScore(), c.wantScore) << c.level;
        EXPECT_EQ(manager->m_MissionPool.size() - pool, c.poolGrowth) << c.level;
        int32_t stored = 0;
        game::SaveStore::Get("MissionLevel", stored);
        EXPECT_EQ(stored, c.wantLevel);
    }
}

TEST_F(MissionManagerTest, SkippingCostsCoinsAndCountsAsSpending) {
    // With a target of 5000 the mission can take the 1600 coins of the skip without completing, so
    // its counter shows the exact sum.
    auto spend = Authored("Spend", Objective::k_spendCoins, 5000);
    manager->m_MissionPool.push_back(spend);
    (*manager->GetActiveMissions())[1].m_missions[0] = manager->GetMissionFromPool("Spend");
    // Holds the record itself, so it can still be compared after it has left the group.
    const auto skipped = (*manager->GetActiveMissions())[0].TopMission();

    // One coin below the price: the skip is refused with an empty result and the group keeps its
    // top mission.
    game::SaveStore::Set("Currency_Coins", 1599);
    EXPECT_FALSE(manager->SkipMission(skipped, {}));
    EXPECT_EQ(Top(0).m_Name, skipped->m_Name);

    game::SaveStore::Set("Currency_Coins", 1600);
    const auto drawn = manager->SkipMission(skipped, {});
    ASSERT_TRUE(drawn);
    // Starts at -1, so a balance of 0 below must have come from the store.
    int32_t coins = -1;
    game::SaveStore::Get("Currency_Coins", coins);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(spend->m_Counter, 1600);
    EXPECT_NE(Top(0).m_Name, skipped->m_Name);
    // The skipped mission goes to the end of the pool and can be drawn again later.
    EXPECT_EQ(manager->m_MissionPool.back(), skipped);
    EXPECT_EQ(manager->GetTotalCompleteMissions(), 0);

    // A mission that is in none of the groups can't be skipped; this gives an empty result and an
    // error in the log.
    EXPECT_FALSE(manager->SkipMission(Authored("Nowhere", Objective::k_jump, 1), {}));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "cannot be found"));
}

TEST_F(MissionManagerTest, OnlyRareMissionsPayTheirCoinOrGemBonus) {
    auto rare = Authored("Rare", Objective::k_jump, 1, Mission::EMissionType::Rare);
    rare->m_Bonus = Mission::EMissionBonus::Gems;
    rare->m_BonusCount = 5;
    game::SaveStore::Set("Currency_Gems", 1);
    manager->AwardBonus(*rare);
    // Of the three awards one pays gems: the first adds 5 to the 1 in the wallet. A box on a Rare
    // mission and gems on a Long one add none, which leaves 6.
    rare->m_Bonus = Mission::EMissionBonus::MysteryBox_Gold;
    manager->AwardBonus(*rare);
    rare->m_MissionType = Mission::EMissionType::Long;
    rare->m_Bonus = Mission::EMissionBonus::Gems;
    manager->AwardBonus(*rare);
    int32_t gems = 0;
    game::SaveStore::Get("Currency_Gems", gems);
    EXPECT_EQ(gems, 6);

    // A full wallet stays full rather than wrap round to a debt.
    rare->m_MissionType = Mission::EMissionType::Rare;
    // Two below the limit, a bonus of 5 would overflow the integer, so the sum has to stop at
    // INT32_MAX.
    game::SaveStore::Set("Currency_Gems", INT32_MAX - 2);
    manager->AwardBonus(*rare);
    game::SaveStore::Get("Currency_Gems", gems);
    EXPECT_EQ(gems, INT32_MAX);
}

TEST_F(MissionManagerTest, AnEmptyPoolDrawsNothingAndDoesNotSpin) {
    manager->m_MissionPool.clear();
    EXPECT_FALSE(manager->PopRandomPooledMission(0));
    // The groups still hold missions of their own, so a completion counts and each group keeps a
    // leader although the pool was emptied.
    EXPECT_TRUE(manager->IncrementMissionScore(Objective::k_jump, 3));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Top(i).m_Name.starts_with("Easy"));
}

}  // namespace

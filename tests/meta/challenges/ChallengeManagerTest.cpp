/*
 * Drives the challenge manager through the save store: events are written there as a serialised
 * response, Start creates the manager and runs a frame so that it loads them, and statistics are
 * then added through its Stats object. CheckStatsForRewards compares those statistics with the
 * tier targets and marks what was earned. The last test follows the earned rewards on to the
 * reward screen, into the saved currencies and back into the event cache. Whatever the manager
 * should find on loading has to be saved before Start.
 */
#include "meta/challenges/ChallengeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "backend/challenges/ChallengeMessages.h"
#include "core/save/SaveStore.h"
#include "engine/json/Json.h"
#include "meta/challenges/ChallengeRewardScreen.h"
#include "meta/challenges/ChallengeStats.h"
#include "support/TestWorld.h"

namespace {

using game::ChallengeManager;
using game::ChallengeStats;
namespace SaveStore = game::SaveStore;
using game::TamNetClient::Rumblerun2::Challenge::ChallengeResponse;
using game::TamNetClient::Rumblerun2::Challenge::TamnetChallengeReward;
using game::TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge;

// The outer two bound a window that is live on the test clock. Pairing kLongAgo with
// kLastYearOfPast gives a window already closed, and kNearFarFuture with kFarFuture one not yet
// open.
constexpr std::string_view kLongAgo = "2000/01/01 00:00";
constexpr std::string_view kLastYearOfPast = "2001/01/01 00:00";
constexpr std::string_view kFarFuture = "2100/01/01 00:00";
constexpr std::string_view kNearFarFuture = "2090/01/01 00:00";

std::shared_ptr<TamnetChallengeReward> Reward(std::string type, int32_t value) {
    auto reward = std::make_shared<TamnetChallengeReward>();
    reward->m_RewardType = std::move(type);
    reward->m_RewardValue = value;
    return reward;
}

// Targets rise by 100 per tier, so a score of 250 reaches silver and 300 is the least that reaches
// gold. The two coin rewards add up to 100 and the gold one pays 5 gems, totals that the reward
// screen test relies on.
std::shared_ptr<TamnetEventChallenge> Event(int32_t id, std::string goal, std::string_view start = kLongAgo,
                                            std::string_view end = kFarFuture) {
    auto event = std::make_shared<TamnetEventChallenge>();
    event->m_ChallengeID = id;
    event->m_GoalType = std::move(goal);
    event->m_Character = "Any";
    event->m_ChallengeName = "Event " + std::to_string(id);
    event->m_StartDate = std::string(start);
    event->m_EndDate = std::string(end);
    event->m_TargetValueBronze = 100;
    event->m_TargetValueSilver = 200;
    event->m_TargetValue = 300;
    event->m_BronzeReward = Reward("Coins", 50);
    event->m_SilverReward = Reward("Coins", 50);
    event->m_GoldReward = Reward("Gems", 5);
    return event;
}

// Sets the initialised flag along with the events, since without it the manager takes the start
// for a first run. Call it before Start.
void StoreEvents(const std::vector<std::shared_ptr<TamnetEventChallenge>>& events) {
    ChallengeResponse response;
    response.m_Challenges.emplace(events.begin(), events.end());
    SaveStore::Set(ChallengeManager::kCacheInitialisedKey, true);
    SaveStore::Set(ChallengeManager::kEventCacheKey, response.Serialise());
}

int32_t Stored(std::string_view key) {
    int32_t value = 0;
    SaveStore::Get(key, value);
    return value;
}

class ChallengeManagerTest : public ::testing::Test {
protected:
    ChallengeManager& Start() {
        manager = &world.Make<ChallengeManager>("Challenges");
        world.Step();
        return *manager;
    }

    // Returns the manager's own event rather than a copy, so tests see flags change and can edit
    // fields in place. A bad index or an event of another type throws, which fails the test.
    TamnetEventChallenge& EventAt(size_t index) {
        return dynamic_cast<TamnetEventChallenge&>(*manager->EventChallenges().at(index));
    }

    test::TestWorld world;
    ChallengeManager* manager = nullptr;
};

TEST_F(ChallengeManagerTest, AFreshInstallStartsEmptyMarksTheCacheAndStoresAMarkedStatisticsStore) {
    Start();
    EXPECT_TRUE(manager->EventChallenges().empty());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "First Run, initializing events from file cache."));
    bool initialised = false;
    EXPECT_TRUE(SaveStore::Get(ChallengeManager::kCacheInitialisedKey, initialised) && initialised);
    std::string stats;
    SaveStore::Get(ChallengeStats::CHALLENGE_STATS_PREF_KEY, stats);
    // A new store already holds the DAILY bucket with its marker entry, before any statistic is
    // added.
    EXPECT_EQ(stats, R"({"DAILY":{"_cacheForce":1}})");
}

TEST_F(ChallengeManagerTest, ABrokenEventCacheCountsAsMissing) {
    // With the flag set this is not a first run, so the manager does try to read the cache. The
    // text is cut short and has a number where the list belongs.
    SaveStore::Set(ChallengeManager::kCacheInitialisedKey, true);
    SaveStore::Set(ChallengeManager::kEventCacheKey, std::string_view("{\"m_Challenges\": 7"));
    Start();
    EXPECT_TRUE(manager->EventChallenges().empty());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "Unable to locate cache for challenge key: Cache_EventChallenges"));
}

TEST_F(ChallengeManagerTest, OneRunCanEarnEveryTierOfALiveChallengeInOrder) {
    StoreEvents({Event(17, "Score")});
    Start();
    manager->Stats()->AddToStats("Score_Vrok", 250);
    // 250 + 50 = 300 meets the gold target exactly, which shows that reaching a target is enough
    // and that scores are summed over characters.
    manager->Stats()->AddToStats("Score_Brindle", 50);  // any character counts: exactly gold
    // Raised by hand so that the false expected below proves the check lowered it.
    manager->m_CanShowRewards = true;
    manager->CheckStatsForRewards();
    const TamnetEventChallenge& event = EventAt(0);
    EXPECT_TRUE(event.m_IsBronzeComplete);
    EXPECT_TRUE(event.m_IsSilverComplete);
    EXPECT_TRUE(event.m_IsComplete);
    EXPECT_FALSE(manager->m_CanShowRewards);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "total rewards calculated as available: 3"));
}

TEST_F(ChallengeManagerTest, ChallengesOutsideTheirDatesAndUncountedGoalsEarnNothing) {
    // A date that does not read counts as not live, rather than ending the whole check.
    StoreEvents({Event(1, "Score", kLongAgo, kLastYearOfPast), Event(2, "Score", kNearFarFuture, kFarFuture),
                 Event(3, "Trains"), Event(4, "Score", "soon", kFarFuture)});
    Start();
    // 1000 is far above the gold target of 300, so the score cannot be what keeps these three from
    // earning; only their dates can.
    for (int id : {1, 2, 4}) manager->Stats()->AddToStats(std::to_string(id), "Score_Vrok", 1000);
    manager->Stats()->AddToStats("Score_Vrok", 1000);
    manager->m_CanShowRewards = true;
    manager->CheckStatsForRewards();
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(EventAt(i).m_IsBronzeComplete) << i;
    EXPECT_FALSE(manager->m_CanShowRewards);
    // The live statistics went only to the live challenge's bucket.
    EXPECT_EQ(manager->Stats()->GetStatsValue("3", "Score_Vrok"), 1000);
    // Still the 1000 added by hand. Had the addition without an id reached this bucket too, it
    // would hold 2000.
    EXPECT_EQ(manager->Stats()->GetStatsValue("2", "Score_Vrok"), 1000);
}

TEST_F(ChallengeManagerTest, APersonalBestIsStoredOnlyWhenBeaten) {
    StoreEvents({Event(5, "Score")});
    Start();
    SaveStore::Set("Challenge_Best_5", 500);
    manager->SubmitEntryToChallengeLeaderboard(EventAt(0), 500, false);
    EXPECT_EQ(Stored("Challenge_Best_5"), 500);
    manager->SubmitEntryToChallengeLeaderboard(EventAt(0), 501, false);
    EXPECT_EQ(Stored("Challenge_Best_5"), 501);
    // With the last argument true the entry is stored even though 10 is lower than the best of
    // 501.
    manager->SubmitEntryToChallengeLeaderboard(EventAt(0), 10, true);
    EXPECT_EQ(Stored("Challenge_Best_5"), 10);
}

TEST_F(ChallengeManagerTest, SingleRunChallengesCountOneRunAtATime) {
    auto single = Event(8, "Coins");
    single->m_InSingleRun = true;
    StoreEvents({single, Event(9, "Coins")});
    Start();
    manager->Stats()->AddToStats("Coins_Vrok", 40);
    // Stands for the start of a new run. Event 8 then counts only the 30 that follow, while event
    // 9 keeps the earlier 40 and reaches 70.
    manager->ResetSingleRunStats();
    manager->Stats()->AddToStats("Coins_Vrok", 30);
    EXPECT_EQ(manager->GetStatScoreForChallenge(EventAt(0), false), 30);
    EXPECT_EQ(manager->GetStatScoreForChallenge(EventAt(1), false), 70);
}

TEST_F(ChallengeManagerTest, CharacterNamesSelectTheirOwnKeyAndUnknownNamesMeanAny) {
    StoreEvents({Event(4, "Distance")});
    Start();
    manager->Stats()->AddToStats("Distance_Vrok", 10);
    manager->Stats()->AddToStats("Distance_Brindle", 5);
    TamnetEventChallenge& event = EventAt(0);
    // Any and the unknown Nobody both give 10 + 5 = 15; the unknown name also leaves the log entry
    // checked below.
    const std::pair<std::string, int32_t> cases[] = {{"Vrok", 10}, {"Brindle", 5}, {"Any", 15}, {"Nobody", 15}};
    for (const auto& [character, expected] : cases) {
        event.m_Character = character;
        EXPECT_EQ(manager->GetStatScoreForChallenge(event, false), expected) << character;
    }
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "Failed to convert challenge character"));
}

TEST_F(ChallengeManagerTest, SummariesFillTheTierTarget) {
    StoreEvents({Event(4, "Grind")});
    Start();
    const TamnetEventChallenge& event = EventAt(0);
    EXPECT_EQ(manager->GetSummary(event, ChallengeManager::EventReward::Silver), "NEED_GRIND_SUMMAY");
    // Passed in directly without being stored or loaded. Its goal is one the manager has no
    // summary for, which gives the fallback text.
    auto unknown = Event(6, "Juggling");
    EXPECT_EQ(manager->GetSummary(*unknown, ChallengeManager::EventReward::Gold), "NO_SUMMARY");
}

TEST_F(ChallengeManagerTest, TheRewardScreenGrantsEveryRewardOnceAndCachesTheCollectedFlags) {
    StoreEvents({Event(17, "Coins")});
    game::ChallengeRewardScreen& screen = world.Make<game::ChallengeRewardScreen>("Reward Screen");
    Start();
    // Meets the gold target, so all three tiers are earned and the screen receives three rewards.
    manager->Stats()->AddToStats("Coins_Vrok", 300);
    manager->CheckStatsForRewards();
    EXPECT_EQ(screen.Rewards().size(), 3u);
    // One below the limit, so the 5 gems of the gold reward would overflow if they were simply
    // added.
    SaveStore::Set("Currency_Gems", INT32_MAX - 1);
    game::ChallengeRewardScreen::RewardsNotificationCallback();
    EXPECT_TRUE(screen.Rewards().empty());
    EXPECT_EQ(Stored("Currency_Coins"), 100);
    EXPECT_EQ(Stored("Currency_Gems"), INT32_MAX) << "a full wallet stays full rather than wrap round to a debt";
    EXPECT_TRUE(EventAt(0).m_GoldReward->m_IsCollected);
    std::string cache;
    SaveStore::Get(ChallengeManager::kEventCacheKey, cache);
    // The event cache is written with a space after the colon, unlike the statistics store, so the
    // search text must keep it.
    EXPECT_NE(cache.find("\"m_IsCollected\": true"), std::string::npos) << cache;
    // Showing the list again grants nothing more.
    game::ChallengeRewardScreen::RewardsNotificationCallback();
    EXPECT_EQ(Stored("Currency_Coins"), 100);
}

}  // namespace

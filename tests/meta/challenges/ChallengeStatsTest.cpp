/*
 * Checks the store of challenge statistics: integer counters grouped in buckets named by challenge
 * id, with DAILY as the bucket for additions that name none. Additions are written to the save
 * store as JSON, and a new object reads them back. The tests compare both the values returned and
 * the exact saved text.
 */
#include "meta/challenges/ChallengeStats.h"

#include <gtest/gtest.h>

#include <string>

#include "core/save/SaveStore.h"
#include "support/TestWorld.h"

namespace {

using game::ChallengeStats;
namespace SaveStore = game::SaveStore;

std::string StoredText() {
    std::string text;
    SaveStore::Get(ChallengeStats::CHALLENGE_STATS_PREF_KEY, text);
    return text;
}

class ChallengeStatsTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(ChallengeStatsTest, AdditionsSumPerKeyAndLookupsSayWhenNothingIsCounted) {
    ChallengeStats stats;
    stats.AddToStats("17", "Score_Vrok", 10);
    stats.AddToStats("17", "Score_Brindle", 5);
    stats.AddToStats("17", "Coins_Vrok", 7);
    stats.AddToStats("Score_Vrok", 100);
    stats.AddToStats("Score_Vrok", 100);
    EXPECT_EQ(stats.GetStatsValue("DAILY", "Score_Vrok"), 200);
    // Matches part of the key, so both characters' scores add up to 10 + 5 = 15 and the coins stay
    // out. When nothing matches, the result is -1, which tells an absent counter from one at zero.
    EXPECT_EQ(stats.GetTotalStatValueForKeysContaining("17", "Score"), 15);
    EXPECT_EQ(stats.GetTotalStatValueForKeysContaining("17", "Distance"), -1);
    EXPECT_EQ(stats.GetTotalStatValueForKeysContaining("99", "Score"), -1);
    EXPECT_EQ(stats.GetStatsValue("17", "Grind_Vrok"), -1);
}

TEST_F(ChallengeStatsTest, TheStoreSurvivesARestartAndRemovalsWaitForTheNextAddition) {
    {
        // The block ends this object before the next is built, so the value read after it can only
        // come from the save store.
        ChallengeStats stats;
        stats.AddToStats("17", "Score_Vrok", 10);
        stats.RemoveChallenge("17");
        // Removing a challenge does not write, so the saved text still has it until the next
        // addition saves the store.
        EXPECT_NE(StoredText().find("\"17\""), std::string::npos);
        stats.AddToStats("DAILY", "Coins_Vrok", 1);
        EXPECT_EQ(StoredText(), R"({"DAILY":{"_cacheForce":1,"Coins_Vrok":1}})");
    }
    ChallengeStats reloaded;
    EXPECT_EQ(reloaded.GetStatsValue("DAILY", "Coins_Vrok"), 1);
}

TEST_F(ChallengeStatsTest, StoredTextThatIsNotAMapOfIntegersStartsANewStore) {
    // In turn: a fraction, a number in place of a bucket, a list, text cut short, and an integer
    // too big for 32 bits.
    for (std::string_view broken : {R"({"DAILY":{"Score_Vrok":1.5}})", R"({"DAILY":7})", "[1,2]", "{oops",
                                    R"({"DAILY":{"Score_Vrok":99999999999}})"}) {
        SaveStore::Set(ChallengeStats::CHALLENGE_STATS_PREF_KEY, broken);
        ChallengeStats stats;
        EXPECT_EQ(stats.GetStatsValue("DAILY", "Score_Vrok"), -1) << broken;
        EXPECT_EQ(StoredText(), R"({"DAILY":{"_cacheForce":1}})") << broken;
    }
}

TEST_F(ChallengeStatsTest, SumsWrapAtThirtyTwoBits) {
    ChallengeStats stats;
    stats.AddToStats("DAILY", "Score_Vrok", 2147483647);
    stats.AddToStats("DAILY", "Score_Vrok", 2);
    // 2147483647 + 2 = 2147483649, and taking away 2^32 = 4294967296 leaves -2147483647.
    EXPECT_EQ(stats.GetStatsValue("DAILY", "Score_Vrok"), -2147483647);
}

}  // namespace

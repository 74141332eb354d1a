/*
 * Checks a single Mission record: how reports change its counter, which ones it ignores, and how
 * its target, text, icon, stored form and remainder are worked out. Make supplies a record with a
 * name, an objective and one target, and each test sets the other fields it needs directly.
 * Counting depends on the objective: some missions have to be armed first, some take one kind of
 * pickup, and combos keep a maximum instead of a sum. Most tests need no world; the timed one
 * needs it for the frame time and the one on the game's texts for the string files.
 */
#include "meta/missions/Mission.h"

#include <gtest/gtest.h>

#include <string>

#include "core/json/JSONBuilder.h"
#include "engine/json/Json.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"

namespace {

using game::Mission;
using Objective = Mission::EObjectiveType;

Mission Make(Objective objective, int32_t target) {
    Mission mission;
    mission.m_Name = "m";
    mission.m_ObjectiveType = objective;
    mission.m_ScalingTarget = {target};
    return mission;
}

TEST(MissionTest, IncrementsCapAtTheTargetAndStopOnceComplete) {
    Mission mission = Make(Objective::k_jump, 10);
    mission.IncrementMissionScore(0);
    EXPECT_EQ(mission.m_Counter, 0);
    mission.IncrementMissionScore(8);
    // 8 + 5 would be 13, but the counter stops at the target of 10 and the mission completes.
    mission.IncrementMissionScore(5);
    EXPECT_EQ(mission.m_Counter, 10);
    EXPECT_TRUE(mission.m_Complete);
    mission.IncrementMissionScore(3);
    // The other ways to report are tried as well. The pickup kind is the mission's own, so a
    // mismatch of kinds can't be the reason that nothing changes.
    mission.UsedPickup(mission.m_Param2, 1);
    mission.SetGrindComboMax(30);
    EXPECT_EQ(mission.m_Counter, 10);
}

TEST(MissionTest, NoCrashRideCountsOnlyWhileArmedAndDisarmsEitherWay) {
    Mission mission = Make(Objective::k_skateboardNoCrash, 3);
    // No ride has been started, so this report is dropped.
    mission.IncrementMissionScore(1);
    EXPECT_EQ(mission.m_Counter, 0);
    mission.StartSkateboard();
    mission.IncrementMissionScore(1);
    EXPECT_EQ(mission.m_Counter, 1);
    // A counted ride disarms the mission, so the next one needs StartSkateboard again.
    EXPECT_FALSE(mission.m_TimerStarted);
}

TEST(MissionTest, PickupsCountOnlyTheirKindAndCombosRiseToTheLongest) {
    Mission pickup = Make(Objective::k_collectSpeficicPickup, 5);
    pickup.m_Param2 = 4;
    pickup.UsedPickup(3, 1);
    // The kind has to equal m_Param2, which is 4: the pickup of kind 3 adds nothing, this one adds
    // its amount of 2.
    pickup.UsedPickup(4, 2);
    EXPECT_EQ(pickup.m_Counter, 2);

    Mission combo = Make(Objective::k_grindCombo, 3);
    combo.m_Counter = 4;
    // The target is raised to 10 so that a counter of 4 is still an open mission. A combo of 3 is
    // then ignored for being shorter, not because the mission is complete.
    combo.m_ScalingTarget = {10};
    combo.SetGrindComboMax(3);
    EXPECT_EQ(combo.m_Counter, 4);
    Mission short_combo = Make(Objective::k_grindCombo, 3);
    short_combo.m_Counter = 2;
    // A combo of 7 replaces the 2 rather than adding to it, and is capped at the target of 3.
    short_combo.SetGrindComboMax(7);
    EXPECT_EQ(short_combo.m_Counter, 3);
    EXPECT_TRUE(short_combo.m_Complete);
}

TEST(MissionTest, TimedMissionGrowsByTheFrameAndMayPassItsTarget) {
    test::TestWorld world;
    Mission mission = Make(Objective::k_runInSameLane, 10);
    // So close to the target that a single frame carries it over. Time is not capped as reported
    // amounts are, so the counter ends slightly above 10.
    mission.m_Counter = 9.99f;
    mission.UpdateTimedMission();  // not armed
    EXPECT_FLOAT_EQ(mission.m_Counter, 9.99f);
    mission.StartTimedMission();
    world.Step();
    mission.UpdateTimedMission();
    EXPECT_GT(mission.m_Counter, 10.0f);
    EXPECT_TRUE(mission.m_Complete);
}

TEST(MissionTest, TargetsComeByBandsButTheFirstIsInForce) {
    Mission mission = Make(Objective::k_jump, 5);
    mission.m_ScalingTarget = {5, 10, 20};
    // Levels up to 5 take the first entry and 6 the second. Level 40 lies past the end of the list
    // and takes the last. Without a level the first entry applies.
    EXPECT_EQ(mission.GetScaledTarget(5), 5);
    EXPECT_EQ(mission.GetScaledTarget(6), 10);
    EXPECT_EQ(mission.GetScaledTarget(40), 20);
    EXPECT_EQ(mission.GetScaledTarget(), 5);
}

TEST(MissionTest, TextKeysTakeTheOneRunSuffixExceptForNoCoins) {
    struct Case {
        Objective objective;
        Mission::EMissionLength length;
        const char* key;
    };
    // The suffix depends on the mission length, but the no-coins text has none even for one run.
    // Objective 40 has no text, so the fallback key comes back instead of an empty one.
    const Case cases[] = {
        {Objective::k_jump, Mission::EMissionLength::k_oneSession, "Missions_JumpOneRun"},
        {Objective::k_jump, Mission::EMissionLength::k_multipleSessions, "Missions_Jump"},
        {Objective::k_noCoinsDistance, Mission::EMissionLength::k_oneSession, "Missions_CollectNoCoins"},
        {static_cast<Objective>(40), Mission::EMissionLength::k_oneSession, "Null"},
    };
    for (const Case& c : cases) {
        Mission mission = Make(c.objective, 3);
        mission.m_MissionLength = c.length;
        EXPECT_EQ(mission.GetMissionText(), c.key);  // no text table: the key itself
    }
    Mission magnet = Make(Objective::k_collectSpeficicPickup, 3);
    magnet.m_Param2 = 4;
    EXPECT_EQ(magnet.GetSpriteName(), "Icon_Graphic_Magnet");
    EXPECT_EQ(Make(static_cast<Objective>(40), 1).GetSpriteName(), "Icon_No_Off");
}

TEST(MissionTest, StoredProgressRoundTripsAndKeepsTheAuthoredTypeWhenAbsent) {
    Mission mission = Make(Objective::k_jump, 10);
    mission.m_Counter = 4;
    mission.m_MissionType = Mission::EMissionType::Rare;
    game::JSONBuilder json(256);
    mission.ParametersToJSON(json);
    // The exact text is compared, so renaming or reordering a stored field shows up here. The
    // objective and the target are not stored; they come from the authored mission that the
    // progress is restored into.
    EXPECT_EQ(json.ToString(), R"({"m_Name":"m","m_Counter":4.0,"m_Complete":false,"m_MissionType":"Rare"})");

    Mission restored = Make(Objective::k_jump, 10);
    restored.RestoreFromJSON(*engine::Json::Parse(json.ToString()));
    EXPECT_EQ(restored.m_Counter, 4);
    EXPECT_EQ(restored.m_MissionType, Mission::EMissionType::Rare);

    Mission untyped = Make(Objective::k_jump, 10);
    untyped.m_MissionType = Mission::EMissionType::Long;
    // This text has no type field, so the authored Long has to survive while the counter and the
    // completion are taken over.
    untyped.RestoreFromJSON(*engine::Json::Parse(R"({"m_Counter":2,"m_Complete":true})"));
    EXPECT_EQ(untyped.m_Counter, 2);
    EXPECT_TRUE(untyped.m_Complete);
    EXPECT_EQ(untyped.m_MissionType, Mission::EMissionType::Long);
}

TEST(MissionTest, RemainIsTheWholeTargetForAOneRunMissionOutsideARun) {
    Mission mission = Make(Objective::k_jump, 10);
    mission.m_MissionLength = Mission::EMissionLength::k_oneSession;
    mission.m_Counter = 3.7f;
    EXPECT_EQ(mission.GetRemain(false), 10);
    // 10 - 3.7 leaves 6.3, which is rounded up to 7. Outside a run the progress of a one-run
    // mission doesn't count, so the full 10 remain.
    EXPECT_EQ(mission.GetRemain(true), 7);
}

// The game's own texts: a target of one reads in the singular, in each language that says it differently, and
// Russian gives 3 and 5 their own forms.
TEST(MissionTest, AGoalOfOneReadsInTheSingular) {
    test::TestWorld world;
    if (!world->GetResources().Exists("Strings/en.json")) GTEST_SKIP() << "the strings are not baked";
    const struct {
        const char* language;
        int32_t target;
        const char* text;
    } cases[] = {
        {"en", 1, "Use 1 start boost"},
        {"en", 2, "Use 2 start boosts"},
        {"de", 1, "Nutze 1 Startboost"},
        {"de", 3, "Nutze 3 Startboosts"},
        {"fr", 1, "Utilise 1 boost de départ"},
        {"ja", 1, "スタートブーストを1回使う"},
        {"ru", 1, "Используй 1 стартовое ускорение"},
        {"ru", 3, "Используй 3 стартовых ускорения"},
        {"ru", 5, "Используй 5 стартовых ускорений"},
        {"ru", 21, "Используй 21 стартовое ускорение"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        game::LocalisationManager* texts = game::LocalisationManager::Instance().Get();
        // The manager is made in the first round and found again through Instance in the later
        // ones.
        if (!texts) texts = &world.Make<game::LocalisationManager>("Localisation");
        // Emptied before each load, so a text missing in one language can't be filled by the one
        // loaded before.
        texts->PurgeLocalisation();
        texts->LoadLocalisation(c.language);
        // Russian goes by the last digits and not by the number alone: 21 takes the same form as
        // 1, while 3 and 5 have forms of their own.
        EXPECT_EQ(Make(Objective::k_boostStart, c.target).GetMissionText(), c.text);
    }
}

}  // namespace

/*
 * Checks how the letter manager picks a word, counts collected letters and turns the word day,
 * against a wall clock that is set by hand. A test seeds the save keys and sets the clock first,
 * then calls GetWordFromServer, which works from both. Results are read from the manager and from
 * the save store it writes back to. The bonus character decides the mode: while it is locked the
 * word is the fixed VROK, and once it is unlocked a daily word with its ladder takes over.
 */
#include "run/letters/LetterPickupManager.h"

#include <gtest/gtest.h>

#include "core/platform/GooglePlay.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/platform/DesktopGamesService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/WallClock.h"
#include "run/characters/CharacterManager.h"
#include "support/TestWorld.h"

namespace {

using game::LetterPickupManager;
using game::SaveStore::Get;
using game::SaveStore::Set;

/// A signed-in games service that keeps the achievements it is told of.
class AchievementRecorder : public engine::DesktopGamesService {
public:
    // Keeps a reference to the caller's vector, so that vector has to be alive whenever an unlock
    // is reported.
    explicit AchievementRecorder(std::vector<std::string>& unlocked) : m_Unlocked(unlocked) {}
    // The callback is dropped without being called, so code that waits for its answer would not go
    // on.
    void UnlockAchievement(const std::string& id, engine::ServiceCallback) override { m_Unlocked.push_back(id); }

private:
    std::vector<std::string>& m_Unlocked;
};

/// A save store and the letter manager, with the wall clock in a zone two hours ahead of UTC.
class LetterPickupManagerTest : public ::testing::Test {
protected:
    static constexpr int64_t kOffset = 2 * 3600 * engine::kTicksPerSecond;

    LetterPickupManagerTest() {
        auto clock = std::make_unique<engine::FixedWallClock>(0, world.Clock(), kOffset);
        // The raw pointer is taken before the move hands the clock over to the world, because
        // SetLocal still needs it afterwards.
        m_Clock = clock.get();
        world->SetWallClock(std::move(clock));
        world.Make<game::User>("Store");
        manager = &world.Make<LetterPickupManager>("Letters");
        world.Step();
    }

    /// Sets the local wall-clock time.
    void SetLocal(int year, int month, int day, int hour, int minute = 0) {
        // The fields become ticks as they stand and the offset is then taken off, which gives UTC:
        // 08:00 local sets the clock to 06:00.
        const engine::DateTime local(year, month, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
        m_Clock->Set(local.Ticks() - kOffset);
    }

    static int32_t StoredInt(std::string_view key) {
        // No test expects -99, so a read that leaves the value untouched shows up as a mismatch.
        int32_t value = -99;
        Get(key, value);
        return value;
    }

    static void UnlockBonusCharacter() { game::CharacterManager::SetBonusCharacterUnlocked(); }

    test::TestWorld world;
    LetterPickupManager* manager = nullptr;
    engine::FixedWallClock* m_Clock = nullptr;
};

TEST_F(LetterPickupManagerTest, TheFixedWordKeepsItsProgressAndItsPrizeUnlocksTheBonusCharacter) {
    SetLocal(2027, 1, 5, 12);
    // Two of the four letters are already collected, so the next one is the letter at index 2, the
    // 'O'.
    Set("LetterPickupProgress", 2);
    manager->GetWordFromServer();
    EXPECT_EQ(manager->CurrentWord(), "VROK");
    EXPECT_EQ(manager->DailyChallengeIndex, -1);
    EXPECT_EQ(manager->Progress(), 2);
    EXPECT_TRUE(manager->WordActive());
    EXPECT_EQ(manager->GetCurrentLetter(), 'O');
    EXPECT_TRUE(manager->VrokChallengeActive());
    // The colour tag opens before the collected letters and [-] closes it before the first one
    // still to find. With nothing left to find, as checked further down, there is no [-].
    EXPECT_EQ(manager->WordToHUD("VROK"), "[FAB600]V R [-]O K ");

    // Two letters take the progress from 2 to 4, the length of the word, which completes it.
    manager->LetterCollected();
    manager->LetterCollected();
    EXPECT_TRUE(manager->TodayComplete());
    EXPECT_TRUE(manager->CollectedLetterThisRun());
    EXPECT_EQ(StoredInt("LetterPickupProgress"), 4);
    EXPECT_EQ(manager->WordToHUD("VROK"), "[FAB600]V R O K ");

    std::vector<std::string> achievements;
    // The recorder and the connected status must be in place before the reward is applied, or the
    // unlock would not reach the vector.
    world->GetPlatform().gamesService = std::make_unique<AchievementRecorder>(achievements);
    game::GooglePlay::SetConnectionStatus(true);
    manager->ApplyDailyReward(false);
    EXPECT_TRUE(game::CharacterManager::IsBonusCharacterUnlocked());
    EXPECT_EQ(achievements, std::vector<std::string>{manager->m_BonusCharacterAchievement});
    EXPECT_TRUE(manager->HasRewardBeenGiven());
    int64_t unlockStamp = 0;
    EXPECT_TRUE(Get(LetterPickupManager::BONUS_UNLOCK_KEY, unlockStamp));
    // The stamp is the last second of the day, although the reward is given around noon.
    EXPECT_EQ(unlockStamp, engine::DateTime(2027, 1, 5, 23, 59, 59).ToUnixMilliseconds());
}

// The stored count itself is not cut back to four: 7 is kept and the next letter makes it 8. The
// limit applies where the count is used as a position in the word, so the current letter is 0 and
// the whole word is coloured.
TEST_F(LetterPickupManagerTest, ProgressBeyondTheWordIsClampedWhereTheWordIsCut) {
    SetLocal(2027, 1, 5, 12);
    Set("LetterPickupProgress", 7);
    manager->GetWordFromServer();
    EXPECT_FALSE(manager->WordActive());
    EXPECT_EQ(manager->GetCurrentLetter(), 0);
    EXPECT_EQ(manager->WordToHUD("VROK"), "[FAB600]V R O K ");
    manager->LetterCollected();  // must not read past the word
    EXPECT_EQ(StoredInt("LetterPickupProgress"), 8);
}

// One moment in 2027 with the day of the year already in the save; `continues` tells whether that
// stored word day is still running then.
struct WordDayCase {
    const char* name;
    int month, day, hour, minute;
    int32_t storedDay;
    bool continues;
};

class WordDayTest : public LetterPickupManagerTest, public ::testing::WithParamInterface<WordDayCase> {};

TEST_P(WordDayTest, TheWordDayTurnsAtEightInTheMorning) {
    const WordDayCase& c = GetParam();
    // With the character locked the fixed word would be in play, which keeps its progress instead
    // of following the word day.
    UnlockBonusCharacter();
    Set("LetterPickupDay", c.storedDay);
    Set("LetterPickupProgress", 3);
    Set("HasAwardedDailyPrize", true);
    SetLocal(2027, c.month, c.day, c.hour, c.minute);
    manager->GetWordFromServer();
    bool rewarded = false;
    Get("HasAwardedDailyPrize", rewarded);
    EXPECT_EQ(manager->Progress(), c.continues ? 3 : 0);
    EXPECT_EQ(rewarded, c.continues);
    // The expected day is the stored one plus one, so a case that starts a new day must store
    // exactly the day before: 4 gives 5, and 0 gives day 1 on New Year's morning. A case going
    // from 365 to 1 would not fit this sum.
    EXPECT_EQ(StoredInt("LetterPickupDay"), c.continues ? c.storedDay : c.storedDay + 1);
}

// 2026 has 365 days, so the small hours of 1 January 2027 still belong to day 365.
INSTANTIATE_TEST_SUITE_P(Days, WordDayTest,
                         ::testing::Values(WordDayCase{"StartedAtSixKeptAtSeven", 1, 5, 7, 59, 4, true},
                                           WordDayCase{"NewAtEight", 1, 5, 8, 0, 4, false},
                                           WordDayCase{"NewYearsSmallHoursBelongToTheOldYear", 1, 1, 7, 0, 365, true},
                                           WordDayCase{"NewYearsMorningBeginsDayOne", 1, 1, 8, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LetterPickupManagerTest, TheLadderClimbsAfterACompletedDayAndFallsBackAfterAMissedOne) {
    UnlockBonusCharacter();
    Set("LetterPickupDay", 4);
    Set("DailyChallenge_CurrentIndex", 2);
    Set("DailyChallengeComplete", true);
    // The completion counts until the end of 5 January, so at 09:00 that day the ladder may still
    // climb from 2 to 3.
    Set("DailyChallengeCompleteTime", engine::DateTime(2027, 1, 5, 23, 59, 59).ToUnixMilliseconds());
    SetLocal(2027, 1, 5, 9);
    manager->GetWordFromServer();
    EXPECT_EQ(manager->DailyChallengeIndex, 3);
    EXPECT_EQ(StoredInt("DailyChallenge_CurrentIndex"), 3);
    // Starts as true, so the check passes only if the cleared flag was really stored and read
    // back.
    bool complete = true;
    Get("DailyChallengeComplete", complete);
    EXPECT_FALSE(complete);

    // The next day's word was never finished: a day later the ladder starts again.
    SetLocal(2027, 1, 7, 9);
    manager->GetWordFromServer();
    EXPECT_EQ(manager->DailyChallengeIndex, 0);
    EXPECT_FALSE(manager->VrokChallengeActive());
}

TEST_F(LetterPickupManagerTest, TheDailyWordExpiresAtTheNextEightOClock) {
    UnlockBonusCharacter();
    SetLocal(2027, 1, 5, 7, 30);
    manager->GetWordFromServer();
    EXPECT_EQ(manager->WordExpiryTime(), engine::DateTime(2027, 1, 5, 8, 0, 0, 0, engine::DateTimeKind::Local));
    // The wall clock follows real time, which moves a little on every read.
    const std::string left = manager->GetTimeStringWithoutPrefix();
    EXPECT_TRUE(left == "00:30:00" || left == "00:29:59") << left;

    // Eight o'clock sharp already belongs to the new word day, so the expiry jumps a full day
    // ahead.
    SetLocal(2027, 1, 5, 8, 0);
    manager->GetWordFromServer();
    EXPECT_EQ(manager->WordExpiryTime(), engine::DateTime(2027, 1, 6, 8, 0, 0, 0, engine::DateTimeKind::Local));
}

TEST_F(LetterPickupManagerTest, TheDayOneOfferOpensOnTheFirstDayAndShowsOnTheNextEvening) {
    const int64_t firstPlayed = engine::DateTime(2027, 1, 5, 10, 0).ToUnixMilliseconds();
    Set("FirstPlayedDate", firstPlayed);
    Set("Day1IncentiveValid", true);
    // Reads the flag afresh from the save at each check, starting from false so that a missing key
    // does not count as valid.
    const auto valid = [] {
        bool value = false;
        Get("Day1IncentiveValid", value);
        return value;
    };

    SetLocal(2027, 1, 5, 22);
    manager->GetWordFromServer();
    EXPECT_TRUE(valid());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "Day 1 Offer - first install window"));

    SetLocal(2027, 1, 6, 20);
    manager->GetWordFromServer();
    EXPECT_TRUE(valid());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "Day 1 Offer - valid time window"));

    // Two days after the first play the offer has lapsed and its flag is cleared. The second call
    // then starts from the cleared flag, and its log line is checked after that.
    SetLocal(2027, 1, 7, 20);
    manager->GetWordFromServer();
    EXPECT_FALSE(valid());
    manager->GetWordFromServer();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "Day 1 Offer - not eligible"));
}

}  // namespace

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"
#include "engine/time/DateTime.h"

namespace engine {
class AudioClip;
class Label;
}  // namespace engine

namespace game {

/// The daily word spelt from letter pickups. Until the bonus character is unlocked the word is the fixed "VROK";
/// after that a new word comes each word day, which turns at 08:00 local time. Keeps the word, the progress, the
/// expiry and the reward ladder step in the save store.
class LetterPickupManager final : public SingletonComponent<LetterPickupManager> {
    DESCRIBED(LetterPickupManager);

public:
    static constexpr std::string_view REWARDED_KEY = "HasAwardedDailyPrize";
    static constexpr std::string_view BONUS_UNLOCK_KEY = "BonusCharacterUnlockDayStart";
    static constexpr std::string_view kFixedWord = "VROK";
    /// The hour of local time at which a word day turns.
    static constexpr int kWordDayStartHour = 8;

    void OnCreated() override;
    void OnStarted() override;

    /// Refreshes the word, its progress, its expiry and the ladder; also checks the day-one offer.
    void GetWordFromServer();
    /// A letter pickup was collected: one more letter of the word.
    void LetterCollected();

    bool WordAvailable() const { return m_wordReady; }
    int32_t Progress() const { return m_letterProgress; }
    bool CollectedLetterThisRun() const { return m_CollectedThisRun; }
    const std::string& CurrentWord() const { return m_currentWord; }
    const engine::DateTime& WordExpiryTime() const { return m_WordExpiryTime; }

    /// A word exists and not all its letters are collected.
    bool WordActive() const;
    /// No word, or all its letters collected.
    bool TodayComplete() const;
    /// The ladder step, plus 1 when today's word is complete.
    int32_t DailyChallengeDaysCompleted() const;
    /// The letter at index `Progress` of the word; 0 when there is none.
    char GetCurrentLetter() const;
    bool HasRewardBeenGiven() const;
    /// The ladder step clamped to the reward table.
    int32_t DailyChallengeIndexSafe() const;
    /// -1 when the current step's prize is a mystery box, else its coins.
    int32_t GetRewardValue() const;
    /// Gives the prize of a complete word once; `doubled` gives twice the coins (after a watched video).
    void ApplyDailyReward(bool doubled);
    /// The bonus character is not unlocked yet, or the fixed word is in use.
    bool VrokChallengeActive() const;
    void ResetPerRunValues() { m_CollectedThisRun = false; }
    /// The localised "DailyChallenge_TimeVar" with the time left until the word expires.
    std::string GetDailyChallengeTimeRemain() const;
    /// The time left until the word expires as hh:mm:ss, 0 once it has passed.
    std::string GetTimeStringWithoutPrefix() const;
    /// The word as widget text: each letter and a space, the collected letters coloured.
    std::string WordToHUD(std::string_view currentWord) const;

    bool m_wordReady = false;
    int32_t m_letterProgress = 0;
    engine::Ref<engine::Label> m_frontendText;
    engine::Ref<engine::Label> m_menuTimer;
    bool m_CollectedThisRun = false;
    int32_t DailyChallengeIndex = -1;
    /// The platform achievement for unlocking the bonus character with the fixed word.
    std::string m_BonusCharacterAchievement = "achievement_bonus_character";
    std::shared_ptr<engine::AudioClip> m_WordCompleteSound;
    std::shared_ptr<engine::AudioClip> m_ChallengeCompleteSound;
    std::string m_currentWord;
    engine::DateTime m_WordExpiryTime;

private:
    struct Reward {
        int32_t quantity = 0;
        bool mysteryBox = false;
    };

    void CheckDayOneOffer(const engine::DateTime& now);
    void UseFixedWord(const engine::DateTime& now);
    void UseDailyWord(const engine::DateTime& now);
    void BeginWordDay(int32_t wordDay, const engine::DateTime& now);
    void SetMaxLetterPickups(int32_t count);
    /// Counts a super box and opens it, unless the end-of-run chain will.
    void OpenSuperBox();
    /// The ladder's prize at the safe index; none when the ladder is empty.
    std::optional<Reward> CurrentReward() const;
    /// The collected part of the word; progress beyond the word counts as the whole word.
    std::string_view CollectedPart() const;
    void OnPause(bool paused);
};

}  // namespace game

/*
 * Runs the word that the player collects letter by letter, its expiry, the streak of completed
 * days and the reward. When a pause ends, GetWordFromServer picks the fixed word until the bonus
 * character is unlocked, and the daily word after that. LetterCollected then moves
 * m_letterProgress through m_currentWord, and ApplyDailyReward pays once the word is done. A
 * DailyChallengeIndex of -1 marks the fixed word, and 0 or more is the streak. Progress, streak
 * and reward flags live in SaveStore, so they outlast the session.
 */
#include "run/letters/LetterPickupManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/challenges/ChallengeMessages.h"
#include "backend/clock/TamNetTime.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/GooglePlay.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "meta/dailyword/DailyChallengePage.h"
#include "meta/dailyword/DailyWordGenerator.h"
#include "meta/missions/MissionManager.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/pickups/ePickups.h"
#include "run/player/VrokController.h"
#include "store/core/StoreManager.h"
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/MessageManager.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/toasts/ToastManager.h"
#include "ui/toasts/ToastMessageData.h"

namespace game {

DESCRIBE(LetterPickupManager, engine::Component) {
    FIELD(m_frontendText);
    FIELD(m_menuTimer);
    FIELD(DailyChallengeIndex);
    FIELD(m_BonusCharacterAchievement);
    FIELD(m_WordCompleteSound);
    FIELD(m_ChallengeCompleteSound);
}

namespace {
constexpr std::string_view kProgressKey = "LetterPickupProgress";
constexpr std::string_view kDayKey = "LetterPickupDay";
constexpr std::string_view kExpiryKey = "WordExpiry";
constexpr std::string_view kIndexKey = "DailyChallenge_CurrentIndex";
constexpr std::string_view kCompleteKey = "DailyChallengeComplete";
constexpr std::string_view kCompleteTimeKey = "DailyChallengeCompleteTime";
constexpr std::string_view kFirstPlayedKey = "FirstPlayedDate";
constexpr std::string_view kDayOneKey = "Day1IncentiveValid";
constexpr std::string_view kCoinsKey = "Currency_Coins";
constexpr std::string_view kDayOnePopup = "SkateboardDay1";
constexpr std::string_view kDailyChallengePanel = "DailyChallenge";
constexpr std::string_view kCollectedColour = "[FAB600]";
constexpr std::string_view kCloseColour = "[-]";
constexpr std::string_view kRestColour = "[ffffff01]";
const engine::TimeSpan kDayOneEveningStart(19, 55, 0);
const engine::TimeSpan kEndOfDay(23, 59, 59);

/// The device's local wall-clock time, its fields read as if they were UTC.
engine::DateTime LocalNow() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    return engine::DateTime(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local);
}

int64_t ToEpoch(const engine::DateTime& time) {
    return TamNetTime::DateTimeToEpoch(time, false);
}

int64_t ReadLong(std::string_view key) {
    int64_t value = 0;
    // A missing 64-bit key reads -1; every stamp here counts from 0 when missing.
    return SaveStore::Get(key, value) ? value : 0;
}

int32_t ReadInt(std::string_view key) {
    int32_t value = 0;
    SaveStore::Get(key, value);
    return value;
}

bool ReadBool(std::string_view key) {
    bool value = false;
    SaveStore::Get(key, value);
    return value;
}
}  // namespace

void LetterPickupManager::OnCreated() {
    SingletonComponent::OnCreated();
}

void LetterPickupManager::OnStarted() {
    if (GameController* controller = GameController::Instance().Get()) {
        controller->PauseCallback().Add(this, &LetterPickupManager::OnPause);
    }
}

void LetterPickupManager::OnPause(bool paused) {
    // Only the end of a pause refreshes the word, which lets a word day that turned over during
    // the pause take effect.
    if (!paused) GetWordFromServer();
}

void LetterPickupManager::GetWordFromServer() {
    const engine::DateTime now = LocalNow();
    CheckDayOneOffer(now);
    if (!CharacterManager::IsBonusCharacterUnlocked()) {
        UseFixedWord(now);
        return;
    }
    UseDailyWord(now);
}

void LetterPickupManager::CheckDayOneOffer(const engine::DateTime& now) {
    // Both keys must already be in the save: a missing one ends the check without writing
    // anything.
    if (!SaveStore::Has(kFirstPlayedKey) || !SaveStore::Has(kDayOneKey)) return;
    if (!ReadBool(kDayOneKey)) {
        engine::Log::Info("Day 1 Offer - not eligible");
        return;
    }
    const engine::DateTime firstPlayed = TamNetTime::EpochToDateTime(ReadLong(kFirstPlayedKey), false);
    const engine::DateTime firstDay = firstPlayed.Date();
    const engine::DateTime nextDay = firstDay.AddDays(1);
    // For a first play on Monday at 10:00, the flag is set until the end of Monday and the popup
    // comes on Tuesday from 19:55:00 to 23:59:59. A call at another time clears the flag, after
    // which later calls stop at the eligibility test above.
    if (now >= firstPlayed && now <= firstDay + kEndOfDay) {
        engine::Log::Info("Day 1 Offer - first install window");
        SaveStore::Set(kDayOneKey, true);
    } else if (now >= nextDay + kDayOneEveningStart && now <= nextDay + kEndOfDay) {
        engine::Log::Info("Day 1 Offer - valid time window");
        if (MessageManager* messages = MessageManager::Instance().Get()) messages->CreateMessage(kDayOnePopup);
    } else {
        engine::Log::Info("Day 1 Offer - invalid window {0}", now.ToString("t"));
        SaveStore::Set(kDayOneKey, false);
    }
}

void LetterPickupManager::UseFixedWord(const engine::DateTime& now) {
    m_wordReady = true;
    m_currentWord = std::string(kFixedWord);
    m_letterProgress = ReadInt(kProgressKey);
    SetMaxLetterPickups(static_cast<int32_t>(kFixedWord.size()));
    // This marks the fixed word for ApplyDailyReward and VrokChallengeActive. It is not written to
    // the save, so the stored streak index is untouched.
    DailyChallengeIndex = -1;
    m_WordExpiryTime = now.Date() + kEndOfDay;
    SaveStore::Set(kExpiryKey, TamNetTime::GetEndOfDay(now));
}

void LetterPickupManager::UseDailyWord(const engine::DateTime& now) {
    engine::Log::Info("Getting new daily word from server");
    m_currentWord = DailyWordGenerator::GetDailyWord();
    // The word turns at 08:00 local time: at 07:30 on 5 March it expires at 08:00 the same day,
    // and from 08:00 on it expires at 08:00 on 6 March.
    const bool beforeTurn = now.Hour() < kWordDayStartHour;
    const engine::DateTime turnToday = now.Date().AddHours(kWordDayStartHour);
    m_WordExpiryTime = beforeTurn ? turnToday : turnToday.AddDays(1);
    SaveStore::Set(kExpiryKey, ToEpoch(m_WordExpiryTime));

    // Read before BeginWordDay, which raises or resets this value.
    DailyChallengeIndex = ReadInt(kIndexKey);
    // The word day is the day of the year of the moment 8 hours earlier, so that the hours before 08:00 on
    // 1 January still belong to the last day of the old year.
    const int32_t wordDay = now.AddHours(-kWordDayStartHour).DayOfYear();
    int32_t storedDay = 0;
    // The same word day resumes the saved progress; a new day, or a save without one, starts over.
    // At 07:30 on 5 March of a common year the word day is still 63, that of 4 March.
    if (SaveStore::Get(kDayKey, storedDay) && storedDay == wordDay) {
        m_letterProgress = ReadInt(kProgressKey);
    } else {
        BeginWordDay(wordDay, now);
    }

    // Comes after the word is chosen, as the cap on letter pickups is the length of the word.
    SetMaxLetterPickups(static_cast<int32_t>(m_currentWord.size()));
    // The reply is not used.
    const GameController* game = GameController::Instance().Get();
    if (game && game->tamNetter) {
        BasicTamNetter::Options options;
        options.networkErrorAsTamNetError = true;
        game->tamNetter->Send(std::make_shared<TamNetClient::Rumblerun2::DailyChallenge::DailyChallengeRequest>(),
                              options);
    }
}

// Opens a new word day: settles the streak from the last word's completion, then clears the
// progress and the flags. The completion flag has to be read before it is cleared, or no streak
// could go on.
void LetterPickupManager::BeginWordDay(int32_t wordDay, const engine::DateTime& now) {
    SaveStore::Set(REWARDED_KEY, false);
    MetricsManager::LogEvent("Misc", "DailyWord_Start");
    const bool completed = ReadBool(kCompleteKey);
    // The saved time is the end of the day on which the completed word expired. A word finished at
    // 10:00 on 5 March expires on 6 March, so a new word day opened at 09:00 on 6 March raises the
    // index, and one first opened on 7 March resets it to 0.
    if (completed && ReadLong(kCompleteTimeKey) >= ToEpoch(now)) {
        ++DailyChallengeIndex;
    } else {
        // Logged before the reset, while the index still holds the length of the streak that
        // ended.
        const MetricsParams params{{"LastStreakDays", std::to_string(DailyChallengeIndex)}};
        MetricsManager::LogEvent("DailyChallengeStreak", "LastStreakDays", &params);
        DailyChallengeIndex = 0;
    }
    SaveStore::Set(kIndexKey, DailyChallengeIndex);
    SaveStore::Set(kCompleteKey, false);
    SaveStore::Set(kDayKey, wordDay);
    SaveStore::Set(kProgressKey, 0);
    m_letterProgress = 0;
    if (UI* ui = UI::Instance().Get()) {
        // The page is set up last, when the new day's index and progress are already in place.
        if (engine::Panel* panel = ui->GetPanel(kDailyChallengePanel)) {
            if (DailyChallengePage* page = panel->GetSceneObject().GetComponent<DailyChallengePage>().Get()) {
                page->SetupDailyChallengeMenu();
            }
        }
    }
}

void LetterPickupManager::SetMaxLetterPickups(int32_t count) {
    if (PlaceholderPickupMgr* rationing = PlaceholderPickupMgr::Instance().Get()) {
        rationing->OverrideMaxPickups(ePickups::LetterPickup, count);
    }
}

// The clamp keeps substr in range when the progress is negative or beyond the word, as
// LetterCollected counts up without a limit. The view points into m_currentWord and is no longer
// valid once that changes.
std::string_view LetterPickupManager::CollectedPart() const {
    const size_t count = std::clamp<int64_t>(m_letterProgress, 0, static_cast<int64_t>(m_currentWord.size()));
    return std::string_view(m_currentWord).substr(0, count);
}

// Records the letter and shows the progress, but pays nothing: the reward is left to
// ApplyDailyReward. For the word SKATE with one letter already found, the toast text becomes
// SK[ffffff01]ATE. The completion sound goes along only when no letters are left.
void LetterPickupManager::LetterCollected() {
    ++m_letterProgress;
    m_CollectedThisRun = true;
    const std::string_view collected = CollectedPart();
    const std::string_view rest = std::string_view(m_currentWord).substr(collected.size());
    engine::Log::Info("Current word progress : {0}", collected);

    const bool complete = rest.empty();
    const std::string shown = fmt::format("{}{}{}", collected, kRestColour, rest);
    if (ToastManager* toasts = ToastManager::Instance().Get()) {
        toasts->QueueToast(
            ToastMessageData::CreateDailyWord(shown, m_currentWord, {}, complete ? m_WordCompleteSound : nullptr));
    }
    SaveStore::Set(kProgressKey, m_letterProgress);
}

bool LetterPickupManager::WordActive() const {
    return !m_currentWord.empty() && m_letterProgress < static_cast<int32_t>(m_currentWord.size());
}

bool LetterPickupManager::TodayComplete() const {
    return !WordActive();
}

int32_t LetterPickupManager::DailyChallengeDaysCompleted() const {
    // The index counts the earlier days of the streak, so an index of 2 gives 2 while today's word
    // is open and 3 once it is complete.
    return DailyChallengeIndex + (TodayComplete() ? 1 : 0);
}

char LetterPickupManager::GetCurrentLetter() const {
    // Returns 0 when no letter is left or no word is loaded, and LetterPickup then shows no model.
    if (m_letterProgress < 0 || m_letterProgress >= static_cast<int32_t>(m_currentWord.size())) return 0;
    return m_currentWord[static_cast<size_t>(m_letterProgress)];
}

bool LetterPickupManager::HasRewardBeenGiven() const {
    return ReadBool(REWARDED_KEY);
}

int32_t LetterPickupManager::DailyChallengeIndexSafe() const {
    const GameController* controller = GameController::Instance().Get();
    const int32_t length = controller ? static_cast<int32_t>(controller->dailyRewards.size()) : 0;
    // With five rewards an index of 7 gives 4, so a long streak stays on the last reward, and the
    // fixed word's -1 gives 0. The inner max keeps the upper bound from falling below 0 for an
    // empty list, as clamp needs ordered bounds.
    return std::clamp(DailyChallengeIndex, 0, std::max(length - 1, 0));
}

std::optional<LetterPickupManager::Reward> LetterPickupManager::CurrentReward() const {
    const GameController* controller = GameController::Instance().Get();
    // An empty list has to be caught here, because the safe index is 0 even when there is no entry
    // 0.
    if (!controller || controller->dailyRewards.empty()) return std::nullopt;
    const auto& reward = controller->dailyRewards[static_cast<size_t>(DailyChallengeIndexSafe())];
    using RewardType = GameController::DailyBonusRewards::ERewardType;
    // A reward of a type other than coins counts as a mystery box.
    return Reward{reward.quantity, reward.rewardType != RewardType::kRewardCoins};
}

int32_t LetterPickupManager::GetRewardValue() const {
    const std::optional<Reward> reward = CurrentReward();
    if (!reward) return 0;
    // -1 stands for a box and 0 for no reward, so a caller must not take the result as a plain
    // coin count.
    return reward->mysteryBox ? -1 : reward->quantity;
}

void LetterPickupManager::ApplyDailyReward(bool doubled) {
    // The saved flag keeps a second call for the same word from paying again; BeginWordDay clears
    // it.
    if (ReadBool(REWARDED_KEY)) return;
    // WordActive is also false when no word is loaded, so the empty word has to be ruled out
    // separately.
    if (!WordActive() && !m_currentWord.empty()) {
        if (const std::optional<Reward> reward = CurrentReward()) {
            if (reward->mysteryBox) {
                OpenSuperBox();
            } else if (User* user = User::Instance().Get()) {
                // Doubling applies to coins alone: a quantity of 500 pays 1000, while a box stays
                // a single box.
                user->AddToBalance(kCoinsKey, reward->quantity * (doubled ? 2 : 1));
            }
        }
        // BeginWordDay compares this time with the current one, which gives the player until the
        // end of the expiry day to carry the streak on.
        const int64_t expiryDayEnd = TamNetTime::GetEndOfDay(m_WordExpiryTime);
        if (DailyChallengeIndex >= 0) {
            MetricsManager::LogEvent("Misc", "DailyWord_Complete");
            if (MissionManager* missions = MissionManager::Instance().Get()) {
                missions->IncrementMissionScore(Mission::EObjectiveType::k_completeDailyChallenge, 1);
            }
            SaveStore::Set(kCompleteKey, true);
            SaveStore::Set(kCompleteTimeKey, expiryDayEnd);
        } else {
            // Finishing the fixed word unlocks the bonus character, and that unlock is what moves
            // GetWordFromServer on to the daily words.
            GooglePlay::CompleteAchievement(m_BonusCharacterAchievement);
            CharacterManager::SetBonusCharacterUnlocked();
            const StoreManager* store = StoreManager::Instance().Get();
            MainMenuScreen* menu = MainMenuScreen::Instance().Get();
            if (store && menu) menu->AddVrokBadge(store->FindItemName("Character", "Character02").get());
            SaveStore::Set(BONUS_UNLOCK_KEY, expiryDayEnd);
        }
    }
    SaveStore::Set(REWARDED_KEY, true);
}

void LetterPickupManager::OpenSuperBox() {
    if (VrokController* player = VrokController::Instance().Get()) {
        // A super box counts in both totals, even if its page is not shown now.
        ++player->SuperMysteryBoxesCollected;
        ++player->MysteryBoxesCollected;
    }
    // Set before the early return below, so that the request is in place for a page that is
    // already waiting.
    MysteryBoxRewardsPage::requestedType() = MysteryBoxManager::EMysteryBoxType::Super;
    MysteryBoxRewardsPage* page = MysteryBoxRewardsPage::Instance().Get();
    // A box page already waiting in the end-of-run chain opens this box with the others; showing it now would
    // make it both current and stacked, and its hiding would then stop the chain.
    if (!page || UIScreen::IsScreenInStack(page)) return;
    page->ShowMenu();
}

bool LetterPickupManager::VrokChallengeActive() const {
    // Right after the unlock the index is still -1 until the word is next refreshed, so the second
    // test keeps the challenge active for that time.
    return !CharacterManager::IsBonusCharacterUnlocked() || DailyChallengeIndex == -1;
}

std::string LetterPickupManager::GetTimeStringWithoutPrefix() const {
    // An expired word gives 00:00:00 rather than a negative time. With 3725 seconds left the
    // result is 01:02:05, and fractions of a second are dropped.
    const int64_t left = std::max<int64_t>((m_WordExpiryTime - LocalNow()).Ticks(), 0);
    const int64_t seconds = left / engine::kTicksPerSecond;
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string LetterPickupManager::GetDailyChallengeTimeRemain() const {
    std::string time = GetTimeStringWithoutPrefix();
    LocalisationManager* localisation = LocalisationManager::Instance().Get();
    // Without localisation the bare time is returned, with no text around it.
    if (!localisation) return time;
    return localisation->FormatLocalisation("DailyChallenge_TimeVar", time);
}

// Colours the collected letters and puts a space after each letter. With two letters of SKATE
// collected the text is [FAB600]S K [-]A T E with a trailing space. With none collected there are
// no colour marks, and with all collected the closing mark is left out, as the loop ends before
// reaching that index.
std::string LetterPickupManager::WordToHUD(std::string_view currentWord) const {
    const size_t collected = std::clamp<int64_t>(m_letterProgress, 0, static_cast<int64_t>(currentWord.size()));
    std::string text;
    if (collected > 0) text += kCollectedColour;
    for (size_t i = 0; i < currentWord.size(); ++i) {
        if (i == collected && collected > 0) text += kCloseColour;
        text += currentWord[i];
        text += ' ';
    }
    return text;
}

}  // namespace game

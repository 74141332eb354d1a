// The game controller's start-up services: the login streak, push registration with the player's locale, the
// mystery-box settings, friends' run counts, the language metric and the first social sign-in.
#include <map>
#include <string>

#include <fmt/format.h>

#include "backend/account/AccountMessages.h"
#include "backend/clock/TamNetTime.h"
#include "backend/leaderboards/LeaderboardMessages.h"
#include "backend/mysterybox/MysteryBoxMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/GooglePlay.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PushRegistration.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"
#include "meta/achievements/BKAchievementManager.h"
#include "meta/badges/BadgeManager.h"
#include "meta/badges/BadgePath.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "run/flow/GameController.h"
#include "store/prompts/FacebookReward.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
// The last login day is kept as three separate numbers; if one of them is missing, the streak
// starts again.
constexpr std::string_view kLastLoginDay = "Last_Login_Day";
constexpr std::string_view kLastLoginMonth = "Last_Login_Month";
constexpr std::string_view kLastLoginYear = "Last_Login_Year";
constexpr std::string_view kDaysInRow = "Days_In_Row";
constexpr std::string_view kDaysInRowMax = "Days_In_Row_Max";
constexpr std::string_view kMysteryBoxSettings = "MysteryBoxSettings";
constexpr std::string_view kMysteryBoxSettingsTimestamp = "MysteryBoxSettingsTimestamp";
constexpr std::string_view kFacebookLoggedIn = "FacebookLoggedIn";
/// The games-service account's incremental achievements: best streaks of 7 and of 30 days.
constexpr std::string_view kRegularVisitorAchievement = "regular_visitor";
constexpr std::string_view kOldFriendAchievement = "old_friend";
// Compared with the best streak before it is raised: a best of 6 going to 7 is the last raise that
// counts. With the step given when the first best is set, that makes 7 steps, and 30 for the other
// achievement.
constexpr int32_t kRegularVisitorLastStep = 6;
constexpr int32_t kOldFriendLastStep = 29;
constexpr float kStreakDelaySeconds = 10;
/// Friends with more runs than this have a run count to collect.
constexpr int32_t kFriendRunsToCollect = 49;

// Shifts UTC by the zone's offset before cutting off the time, so the day changes at the player's
// own midnight. At 23:30 UTC with an offset of +2 hours the local time is 01:30, and the result is
// the next calendar day.
engine::DateTime LocalToday() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    return engine::DateTime(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local).Date();
}

// Divides by the ticks in a millisecond. Zones ahead of UTC give a positive number: +2 hours is
// 7,200,000.
int64_t LocalMinusUtcMilliseconds() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    return clock.UtcOffsetTicks(clock.UtcTicks()) / (engine::kTicksPerSecond / 1000);
}

/// A damaged stored date starts a new streak rather than throwing.
bool IsCalendarDate(int32_t year, int32_t month, int32_t day) {
    // The order matters: the month's length is only asked for once year and month are known to be
    // in range. 30 February fails on the last test.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= engine::DateTime::DaysInMonth(year, month);
}

void StoreLoginDate(User& user, const engine::DateTime& day) {
    user.SetSetting(kLastLoginDay, day.Day());
    user.SetSetting(kLastLoginMonth, day.Month());
    user.SetSetting(kLastLoginYear, day.Year());
}

// The first step of both achievements, taken when a best streak is stored for the first time by a
// reset.
void StepStreakAchievements() {
    GooglePlay::IncrementAchievement(std::string(kRegularVisitorAchievement), 1);
    GooglePlay::IncrementAchievement(std::string(kOldFriendAchievement), 1);
}
}  // namespace

// Compares the stored login day with today's local date. The same day changes nothing, the day
// after lengthens the streak, and anything else starts a new one. The achievements follow the best
// streak and not the current one, so days repeated after a break earn no second step.
engine::Task GameController::CheckDaysInRowPlayed() {
    co_yield engine::WaitSeconds(kStreakDelaySeconds);
    User* user = User::Instance().Get();
    if (!user) co_return;
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    const bool hasDay = SaveStore::Get(kLastLoginDay, day);
    const bool hasMonth = SaveStore::Get(kLastLoginMonth, month);
    const bool hasYear = SaveStore::Get(kLastLoginYear, year);
    if (!hasDay || !hasMonth || !hasYear || !IsCalendarDate(year, month, day)) {
        ResetDaysInRow();
        co_return;
    }
    const engine::DateTime last(year, month, day);
    const engine::DateTime today = LocalToday();
    // Several starts on one day count once.
    if (last.Ticks() == today.Ticks()) co_return;
    // Calendar arithmetic carries over month and year ends, so 31 January is followed by 1
    // February. A stored day later than today, as after the clock was set back, also lands here
    // and resets.
    if (last.AddDays(1).Ticks() != today.Ticks()) {
        ResetDaysInRow();
        co_return;
    }
    StoreLoginDate(*user, today);
    const int32_t streak = user->IncrementSetting(kDaysInRow, 1);
    int32_t best = 0;
    const bool hasBest = SaveStore::Get(kDaysInRowMax, best);
    // Only a new best goes on. With a best of 7, a streak of 3 stops here; with a best of 3, a
    // streak of 4 steps both achievements and becomes the best.
    if (hasBest && best >= streak) co_return;
    // With no stored best, `best` stays 0 below, so both achievements still take their step.
    if (!hasBest) user->SetSetting(kDaysInRowMax, streak);
    if (best <= kRegularVisitorLastStep) {
        engine::Log::Error("Achievement: Increment regular visitor");
        GooglePlay::IncrementAchievement(std::string(kRegularVisitorAchievement), 1);
    }
    if (best <= kOldFriendLastStep) {
        engine::Log::Error("Achievement: Increment old friend");
        GooglePlay::IncrementAchievement(std::string(kOldFriendAchievement), 1);
    }
    if (hasBest) user->SetSetting(kDaysInRowMax, streak);
}

// Today counts as day 1 of the new streak. The best streak survives a reset, and the achievements
// are stepped only when there was no best yet, so a player who comes back after a break isn't
// credited again.
void GameController::ResetDaysInRow() {
    engine::Log::Error(
        "Achievement: Reset days in row. This should happen on first run and every time there's been a days break");
    User* user = User::Instance().Get();
    if (!user) return;
    StoreLoginDate(*user, LocalToday());
    user->SetSetting(kDaysInRow, 1);
    int32_t best = 0;
    SaveStore::Get(kDaysInRowMax, best);
    if (best != 0) return;
    engine::Log::Error("Achievement: Init max");
    user->SetSetting(kDaysInRowMax, 1);
    StepStreakAchievements();
}

// Two independent jobs after the wait: the device token goes to the backend when registration
// succeeds, and the locale is sent even where push is unavailable.
engine::Task GameController::RegisterForPushNotifications(float waitSeconds) {
    Wispcat::Log("[PushNotifications] Registering for platforms Push Notifications...");
    co_yield engine::WaitSeconds(waitSeconds);
    engine::PushRegistration* push = engine::World::Get().GetPlatform().push.get();
    // Installed before Register, so that reports arriving during registration already have their
    // receivers.
    if (push) push->SetReceivers(PushReceivers(*push));
    if (push && push->IsAvailable()) {
        // The result may come after this task has ended, so the callback holds a Ref and looks the
        // controller up again before using it.
        push->Register([self = engine::Ref<GameController>(this)](const engine::PushRegistration::Result& result) {
            if (!result.error.empty()) {
                Wispcat::Log("Error!!! " + result.error);
                return;
            }
            Wispcat::Log("Registered!!! " + result.token);
            GameController* controller = self.Get();
            if (!controller || !controller->tamNetter) return;
            using TamNetClient::PushNotifications::PushNotifier::PushNotificationPlatform;
            using TamNetClient::PushNotifications::PushNotifier::RegisterDevice;
            controller->tamNetter->Send(
                std::make_shared<RegisterDevice>(result.token, PushNotificationPlatform::GoogleCloud));
        });
    }
    if (!tamNetter) co_return;
    auto locale = std::make_shared<TamNetClient::Localisation::Core::RegisterUserLocale>();
    if (LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
        // Without a localisation manager the message still goes out, with the language code left
        // at its default.
        locale->LanguageCode = localisation->GetLocalisationAs2CharCode();
    }
    locale->TimeZoneOffset = LocalMinusUtcMilliseconds();
    tamNetter->Send(locale);
}

// The error receiver keeps a reference to `push`, so the receivers must not outlive the service
// they are made for.
engine::PushRegistration::Receivers GameController::PushReceivers(engine::PushRegistration& push) {
    engine::PushRegistration::Receivers receivers;
    receivers.error = [&push](const std::string& id) {
        Wispcat::Log("Error!!! " + id);
        push.ShowToast("Error!!!");
    };
    receivers.message = [](const std::map<std::string, std::string>& message) {
        std::string text = "[GoogleCloudMessaging] Output: Message: \n";
        // One "key=value" line for each entry, in key order because the map is sorted.
        for (const auto& [key, value] : message) text += fmt::format("{}={}\n", key, value);
        Wispcat::Log(text);
    };
    receivers.unregistered = [](const std::string& id) { Wispcat::Log("Unregistered!!! " + id); };
    receivers.messagesDeleted = [](int32_t count) { Wispcat::Log(fmt::format("DeleteMessages!!! {}", count)); };
    return receivers;
}

// The reward box is updated after a reply and after an error alike. An error leaves the stored
// settings and their timestamp alone, so the previous ones stay in place.
void GameController::GetRewardMysteryBoxSettings() {
    if (!tamNetter) return;
    auto request = std::make_shared<TamNetClient::Rumblerun2::MysteryBox::MysteryBoxRequest>();
    // Any reply is stored as it came: the mystery box reads its own class back from it.
    request->OnComplete<TamNetClient::TamNetResponse>(
        [](const std::shared_ptr<TamNetClient::TamNetResponse>& reply) {
            // Stored before the update below, so that the box can find the new settings when it
            // refreshes.
            if (User* user = User::Instance().Get()) {
                user->SetSetting(kMysteryBoxSettings, reply->Serialise());
                user->SetSetting(kMysteryBoxSettingsTimestamp,
                                 TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), false));
            }
            if (MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get()) boxes->UpdateRewardBox();
        },
        [](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            Wispcat::LogError("Error getting mystery box reward: " + error->message.value_or(""));
            if (MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get()) boxes->UpdateRewardBox();
        });
    // Asks for network failures as a TamNetError too, the type that the error handler above takes.
    BasicTamNetter::Options options;
    options.networkErrorAsTamNetError = true;
    tamNetter->Send(request, options);
}

// Marks each friend with enough runs by a badge path from the main menu down to that friend's
// collect button, then refreshes the menu's badges once.
void GameController::CheckCollectLeaderboard() {
    if (!tamNetter) return;
    auto request = std::make_shared<TamNetClient::Rumblerun2::LeaderboardOverride::GetFriendRaceCounts>();
    using Counts = TamNetClient::Rumblerun2::LeaderboardOverride::GetFriendRaceCountsResponse;
    request->OnComplete<Counts>(
        [](const std::shared_ptr<Counts>& counts) {
            if (counts && counts->FriendCounters) {
                for (const auto& counter : *counts->FriendCounters) {
                    // A friend with 49 runs is passed over; one with 50 gets a badge.
                    if (!counter || counter->Count <= kFriendRunsToCollect) continue;
                    BadgeManager* badges = BadgeManager::Instance().Get();
                    if (!badges || !counter->User) continue;
                    // The path is built screen by screen, each with the element to mark. A friend
                    // with the identifier "42" ends at "Collect_42" on the Friends screen. It is
                    // finalised only when all three parts are in.
                    std::shared_ptr<BadgePath> path = badges->AddPath("MainMenu", "Leaderboards");
                    path->AddPath("InnerSocialMenu", "FriendsButton")
                        .AddPath("Friends", "Collect_" + counter->User->Identifier.value_or(""));
                    path->FinalizePath();
                }
            }
            // Runs even when no friend qualified or the reply held no counters.
            BadgeManager* badges = BadgeManager::Instance().Get();
            UI* ui = UI::Instance().Get();
            if (badges && ui) badges->RefreshBadgesForScreen(ui->GetPanel("MainMenu"));
        },
        [](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            Wispcat::LogWarning("[Leaderboards]Error getting friend leaderboards: " + error->message.value_or(""));
        });
    BasicTamNetter::Options options;
    options.networkErrorAsTamNetError = true;
    tamNetter->Send(request, options);
}

// The event is logged even without a localisation manager, with an empty locale.
void GameController::LoadLocalisationMetric() {
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    const MetricsParams params{{"Locale", localisation ? localisation->CurrentLanguage() : std::string()}};
    MetricsManager::LogEvent("Misc", "Loaded Localisation", &params);
}

// The save is read on the first call only. The empty optional means "not read yet", which a plain
// false couldn't tell from "never logged in".
bool GameController::hasFBLoggedInEver() {
    if (!m_HasFBLoggedInEver) {
        bool stored = false;
        SaveStore::Get(kFacebookLoggedIn, stored);
        m_HasFBLoggedInEver = stored;
    }
    return *m_HasFBLoggedInEver;
}

void GameController::hasFBLoggedInEver(bool loggedIn) {
    // Going through the getter fills the cache first, so an unchanged value causes no write to the
    // save.
    if (hasFBLoggedInEver() == loggedIn) return;
    m_HasFBLoggedInEver = loggedIn;
    if (User* user = User::Instance().Get()) user->SetSetting(kFacebookLoggedIn, loggedIn);
}

// Returns true only for the first sign-in, which also brings up the reward menu. The challenge is
// reported on each call, before that test.
bool GameController::FacebookConnected() {
    Wispcat::Log("[Facebook] Connected");
    if (BKAchievementManager* achievements = BKAchievementManager::Instance().Get()) {
        achievements->CompleteChallenge("SocialButterfly");
    }
    if (hasFBLoggedInEver()) return false;
    // Set before the menu is shown, so another call from then on returns false and offers no
    // second reward.
    hasFBLoggedInEver(true);
    if (FacebookReward* reward = FacebookReward::Instance().Get()) reward->ShowMenu();
    return true;
}

std::string GameController::ByteArrayToString(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    // The padding to two digits keeps byte borders readable: the bytes 10 and 255 give "0aff", not
    // "aff". No bytes give an empty string.
    for (const uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

}  // namespace game

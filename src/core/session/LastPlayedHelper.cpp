/*
 * Reports to analytics how long the player was away. A check begins at start and on a return from
 * pause, waits frame by frame until the save store and the metrics manager are both registered,
 * then compares the local time with the stored tick. That tick is written at the first measurement
 * and whenever an interval is reported.
 */
#include "core/session/LastPlayedHelper.h"

#include "core/metrics/GRMMetrics.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "engine/scene/World.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"

namespace game {

DESCRIBE(LastPlayedHelper, engine::Component) {
    FIELD(m_MinimumIntervalMinutes);
}

namespace {
constexpr int kLongestBucketDays = 7;
constexpr float kShortestBucketHours = 12;

int64_t LocalTicks() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    return utc + clock.UtcOffsetTicks(utc);
}
}  // namespace

void LastPlayedHelper::OnStarted() {
    StartCheck();
}

void LastPlayedHelper::OnApplicationPause(bool paused) {
    if (!paused && User::Instance()) StartCheck();
}

void LastPlayedHelper::StartCheck() {
    // The flag stays up while _RunCheck waits, so a resume during the wait does not start a second
    // check.
    if (m_LogActive) return;
    StartTask(_RunCheck(), "_RunCheck");
}

engine::Task LastPlayedHelper::_RunCheck() {
    m_LogActive = true;
    while (!User::Instance() || !MetricsManager::Instance()) co_yield engine::NextFrame;
    Measure();
    m_LogActive = false;
}

void LastPlayedHelper::Measure() {
    User& user = *User::Instance();
    const int64_t now = LocalTicks();
    int64_t stored = 0;
    if (!user.GetSetting(PREFS_KEY, stored)) {
        DebugLog("First launch detected, will caluclate session interval on next launch/resume.");
        user.SetSetting(PREFS_KEY, now);
        return;
    }
    const int64_t elapsed = now - stored;
    // An absence of exactly the minimum does not count, nor does a negative one after the local
    // clock went back. The stored tick is left alone here, so time adds up: with a minimum of 5, a
    // check 3 minutes after the tick reports nothing, and one at 6 minutes reports.
    if (elapsed <= int64_t{m_MinimumIntervalMinutes} * engine::TimeSpan::kTicksPerMinute) {
        DebugLog("Time between sessions is under the threshold to be considerd a new session.");
        return;
    }
    // The division drops seconds, so 12 hours and 59 seconds is passed on as 720 minutes.
    const std::string bucket = _GetBucketForInterval(static_cast<int32_t>(elapsed / engine::TimeSpan::kTicksPerMinute));
    const MetricsParams parameters{{bucket, "1"}};
    MetricsManager::LogEvent(GRMMetrics::CAT_GOOGLE_TIME_BETWEEN_SESSIONS, bucket, &parameters);
    user.SetSetting(PREFS_KEY, now);
}

std::string LastPlayedHelper::_GetBucketForInterval(int32_t minutes) {
    const float hours = static_cast<float>(minutes) / 60;
    const float days = hours / 24;
    // This limit is inclusive and the day limits below are not: 720 minutes is "Within 12 Hours",
    // but 1440 is exactly 1 day and falls to "Within 2 Days", and 10080 is "Greater than 1 Week".
    if (hours <= kShortestBucketHours) return "Within 12 Hours";
    for (int n = 1; n <= kLongestBucketDays; ++n) {
        if (days < static_cast<float>(n)) return "Within " + std::to_string(n) + " Days";
    }
    return "Greater than 1 Week";
}

void LastPlayedHelper::DebugLog(std::string_view message) {
    engine::Log::Info("[SessionTime]{}", message);
}

}  // namespace game

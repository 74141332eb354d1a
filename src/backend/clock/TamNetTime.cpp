#include "backend/clock/TamNetTime.h"

#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Strings.h"
#include "engine/time/TimeSpan.h"

namespace game {

namespace {

constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;
constexpr int kLastSecond = 59;
// The span that any backend's clock reads while the game is played: 2000-01-01 to 2200-01-01 UTC.
constexpr int64_t kEarliestServerMillis = 946'684'800'000;
constexpr int64_t kLatestServerMillis = 7'258'118'400'000;
// The calendar's ends in epoch milliseconds.
constexpr int64_t kFirstMillis = -engine::kUnixEpochTicks / engine::TimeSpan::kTicksPerMillisecond;
constexpr int64_t kLastMillis =
    (engine::DateTime::kMaxTicks - engine::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The clock's state lives as long as the world: a new world starts with nothing loaded.
struct ClockState {
    int64_t _serverDeltaMillis = 0;
    bool _needsCacheRetrieval = true;
    bool resetRegistered = false;
};

ClockState& State() {
    static ClockState state;
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        engine::World::Get().AtTeardown([] { State() = ClockState{}; });
    }
    return state;
}

engine::DateTime _epochZero() {
    return engine::DateTime::UnixEpoch();
}

// The epoch plus `millis`, held to the calendar's ends.
engine::DateTime FromEpochMillis(int64_t millis) {
    return _epochZero().AddTicks(std::clamp(millis, kFirstMillis, kLastMillis) *
                                 engine::TimeSpan::kTicksPerMillisecond);
}

}  // namespace

int64_t TamNetTime::ServerDeltaMillis() {
    ClockState& state = State();
    if (state._needsCacheRetrieval) {
        state._needsCacheRetrieval = false;
        engine::Settings& settings = engine::World::Get().GetSettings();
        const std::optional<std::string> stored = settings.GetText(CACHED_DELTA_KEY);
        // Only this clock writes the key; text that is not a number counts as no stored difference.
        const int64_t delta = stored ? engine::Strings::ParseInt64(*stored).value_or(0) : 0;
        if (delta != 0 && !IsPlausibleServerTime(SaturatingAdd(_localUtcMillis(), delta))) {
            // Written by an earlier backend reply or for another device clock: obeying it would move every timer
            // of the game out of any real time.
            engine::Log::Warning("[TamNetTime] the stored server time difference {} is dropped", delta);
            settings.Delete(CACHED_DELTA_KEY);
            settings.Commit();
        } else {
            state._serverDeltaMillis = delta;
        }
    }
    return state._serverDeltaMillis;
}

void TamNetTime::SetServerDeltaMillis(int64_t value) {
    ClockState& state = State();
    if (value != state._serverDeltaMillis) {
        engine::Settings& settings = engine::World::Get().GetSettings();
        settings.SetText(CACHED_DELTA_KEY, std::to_string(value));
        settings.Commit();
    }
    state._serverDeltaMillis = value;
}

void TamNetTime::SynchroniseWithServerTime(int64_t serverTime) {
    SetServerDeltaMillis(SaturatingSubtract(serverTime, _localUtcMillis()));
}

int64_t TamNetTime::_localUtcMillis() {
    const int64_t sinceEpoch =
        SaturatingSubtract(engine::World::Get().GetWallClock().UtcTicks(), engine::kUnixEpochTicks);
    return sinceEpoch / engine::TimeSpan::kTicksPerMillisecond;
}

bool TamNetTime::IsPlausibleServerTime(int64_t epochMillis) {
    return epochMillis >= kEarliestServerMillis && epochMillis < kLatestServerMillis;
}

engine::DateTime TamNetTime::UtcNow() {
    return FromEpochMillis(SaturatingAdd(_localUtcMillis(), ServerDeltaMillis()));
}

engine::DateTime TamNetTime::EpochToDateTime(int64_t epoch, bool includeServerOffset) {
    return FromEpochMillis(includeServerOffset ? SaturatingAdd(epoch, ServerDeltaMillis()) : epoch);
}

int64_t TamNetTime::DateTimeToEpoch(const engine::DateTime& time, bool includeServerOffset) {
    const int64_t millis = time.ToUnixMilliseconds();
    return includeServerOffset ? millis : SaturatingSubtract(millis, ServerDeltaMillis());
}

int64_t TamNetTime::GetStartOfDay(const engine::DateTime& time) {
    return DateTimeToEpoch(time.Date().SpecifyKind(engine::DateTimeKind::Unspecified), false);
}

int64_t TamNetTime::GetEndOfDay(const engine::DateTime& time) {
    const engine::DateTime end(time.Year(), time.Month(), time.Day(), kLastHour, kLastMinute, kLastSecond);
    return DateTimeToEpoch(end, false);
}

}  // namespace game

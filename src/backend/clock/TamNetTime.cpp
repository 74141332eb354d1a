#include "backend/clock/TamNetTime.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Strings.h"

namespace game {

namespace {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;
constexpr int kLastSecond = 59;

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

}  // namespace

int64_t TamNetTime::ServerDeltaMillis() {
    ClockState& state = State();
    if (state._needsCacheRetrieval) {
        state._needsCacheRetrieval = false;
        const std::optional<std::string> stored = engine::World::Get().GetSettings().GetText(CACHED_DELTA_KEY);
        // Only this clock writes the key; text that is not a number counts as no stored difference.
        state._serverDeltaMillis = stored ? engine::Strings::ParseInt64(*stored).value_or(0) : 0;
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
    SetServerDeltaMillis(serverTime - _localUtcMillis());
}

int64_t TamNetTime::_localUtcMillis() {
    const int64_t sinceEpoch = engine::World::Get().GetWallClock().UtcTicks() - engine::kUnixEpochTicks;
    return sinceEpoch / kTicksPerMillisecond;
}

engine::DateTime TamNetTime::UtcNow() {
    return _epochZero().AddTicks((_localUtcMillis() + ServerDeltaMillis()) * kTicksPerMillisecond);
}

engine::DateTime TamNetTime::EpochToDateTime(int64_t pEpoch, bool includeServerOffset) {
    const int64_t millis = includeServerOffset ? pEpoch + ServerDeltaMillis() : pEpoch;
    return _epochZero().AddTicks(millis * kTicksPerMillisecond);
}

int64_t TamNetTime::DateTimeToEpoch(const engine::DateTime& pTime, bool includeServerOffset) {
    const int64_t millis = pTime.ToUnixMilliseconds();
    return includeServerOffset ? millis : millis - ServerDeltaMillis();
}

int64_t TamNetTime::GetStartOfDay(const engine::DateTime& lTime) {
    return DateTimeToEpoch(lTime.Date().SpecifyKind(engine::DateTimeKind::Unspecified), false);
}

int64_t TamNetTime::GetEndOfDay(const engine::DateTime& lTime) {
    const engine::DateTime end(lTime.Year(), lTime.Month(), lTime.Day(), kLastHour, kLastMinute, kLastSecond);
    return DateTimeToEpoch(end, false);
}

}  // namespace game

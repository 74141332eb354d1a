/*
 * Turns the system clock's Unix-based time into ticks, and looks up the local zone's offset at a
 * given moment.
 */
#include "engine/time/SystemWallClock.h"

#include <chrono>
#include <ctime>

#include "engine/time/ClockSpan.h"

namespace engine {

int64_t SystemWallClock::UtcTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return HeldToClockSpan(kUnixEpochTicks + sinceEpoch * 10);
}

int64_t SystemWallClock::UtcOffsetTicks(int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, so +01:00 gives 3600 s.
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine

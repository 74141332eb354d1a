#pragma once
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

/// The date and time of day: 100 ns ticks from the start of year 1, in UTC, and the local offset.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcTicks() = 0;
    /// Local time minus UTC at that moment, in ticks.
    virtual int64_t UtcOffsetTicks(int64_t utcTicks) = 0;
    /// The local date and time now, in ticks: one reading of the clock, moved by that moment's offset.
    int64_t LocalTicks() {
        const int64_t utc = UtcTicks();
        return utc + UtcOffsetTicks(utc);
    }
};

/// Ticks of 100 ns in a second, as clocks and dates count them.
inline constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
/// Ticks from year 1 to 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = DateTime::kUnixEpochTicks;

}  // namespace engine

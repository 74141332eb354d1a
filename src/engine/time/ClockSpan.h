#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

/// The latest moment that a wall clock reports: 9000-01-01 00:00:00 UTC. A device clock set later reads as this.
/// The game adds days, weeks and years to the time; a thousand years before the calendar's end, none of those
/// sums can leave it, so a clock at 9999-12-31 plays like any other.
inline constexpr int64_t kLatestClockTicks = 2'839'809'888'000'000'000;

inline int64_t HeldToClockSpan(int64_t utcTicks) {
    return std::min(utcTicks, kLatestClockTicks);
}

}  // namespace engine

/*
 * Reads as a set start plus the seconds the followed clock has run since, so Set has to renew both
 * the start and its anchor reading.
 */
#include "engine/time/FixedWallClock.h"

#include "engine/time/ClockSpan.h"

namespace engine {

FixedWallClock::FixedWallClock(int64_t startUtcTicks, RealClock& follow, int64_t offsetTicks)
    : m_Start(startUtcTicks), m_StartSeconds(follow.Seconds()), m_Follow(follow), m_Offset(offsetTicks) {}

int64_t FixedWallClock::UtcTicks() {
    const double elapsed = m_Follow.Seconds() - m_StartSeconds;
    // An elapsed 1.5 s adds 15,000,000 ticks.
    return HeldToClockSpan(m_Start + static_cast<int64_t>(elapsed * static_cast<double>(kTicksPerSecond)));
}

void FixedWallClock::Set(int64_t utcTicks) {
    m_Start = utcTicks;
    m_StartSeconds = m_Follow.Seconds();
}

}  // namespace engine

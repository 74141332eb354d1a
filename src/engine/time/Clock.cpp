/*
 * Reads the system's steady and wall clocks, and runs a settable wall clock on top of any real
 * clock. Wall time is in 100 ns ticks from year 1, so Unix times are shifted by the epoch's ticks.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
int64_t SteadyNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemRealClock::SystemRealClock() : m_Start(SteadyNanoseconds()) {}

double SystemRealClock::Seconds() {
    return static_cast<double>(SteadyNanoseconds() - m_Start) * 1e-9;
}

int64_t SystemWallClock::UtcTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A microsecond is ten ticks.
    return kUnixEpochTicks + sinceEpoch * 10;
}

int64_t SystemWallClock::UtcOffsetTicks(int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving at that moment.
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

// Keeps a reference, so `follow` must outlive this clock.
FixedWallClock::FixedWallClock(int64_t startUtcTicks, RealClock& follow, int64_t offsetTicks)
    : m_Start(startUtcTicks), m_StartSeconds(follow.Seconds()), m_Follow(follow), m_Offset(offsetTicks) {}

int64_t FixedWallClock::UtcTicks() {
    const double elapsed = m_Follow.Seconds() - m_StartSeconds;
    return m_Start + static_cast<int64_t>(elapsed * static_cast<double>(kTicksPerSecond));
}

void FixedWallClock::Set(int64_t utcTicks) {
    // Both anchors move together; otherwise the time elapsed before the call would be added to the
    // new moment.
    m_Start = utcTicks;
    m_StartSeconds = m_Follow.Seconds();
}

}  // namespace engine

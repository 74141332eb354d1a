#pragma once
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

/// Seconds of real time since start-up. Real time advances within a frame, so budgeted loops end.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double Seconds() = 0;
};

/// The machine's monotonic clock.
class SystemRealClock final : public RealClock {
public:
    SystemRealClock();
    double Seconds() override;

private:
    int64_t m_Start;
};

/// A clock for tests and scripted play: moves only when told, and a little on every read.
class SteppedRealClock final : public RealClock {
public:
    static constexpr double kPerRead = 1e-5;  // 10 us: enough for a budgeted loop to end, small against a frame

    double Seconds() override { return m_Now += kPerRead; }
    void Advance(double seconds) { m_Now += seconds; }

private:
    double m_Now = 0;
};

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

/// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    int64_t UtcTicks() override;
    int64_t UtcOffsetTicks(int64_t utcTicks) override;
};

/// A wall clock that starts at a set moment and follows a real clock from there (so a stepped game's days pass
/// with its frames), in a fixed zone.
class FixedWallClock final : public WallClock {
public:
    FixedWallClock(int64_t startUtcTicks, RealClock& follow, int64_t offsetTicks = 0);
    int64_t UtcTicks() override;
    int64_t UtcOffsetTicks(int64_t) override { return m_Offset; }
    void Set(int64_t utcTicks);
    void SetOffset(int64_t offsetTicks) { m_Offset = offsetTicks; }

private:
    int64_t m_Start;
    double m_StartSeconds;
    RealClock& m_Follow;
    int64_t m_Offset;
};

/// Ticks of 100 ns in a second, as clocks and dates count them.
inline constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
/// Ticks from year 1 to 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = DateTime::kUnixEpochTicks;

}  // namespace engine

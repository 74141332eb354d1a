#pragma once
#include <cstdint>

#include "engine/time/RealClock.h"
#include "engine/time/WallClock.h"

namespace engine {

/// A wall clock that starts at a set moment and follows a real clock from there (so a stepped game's days pass
/// with its frames), in a fixed zone. Like every wall clock, it reads no later than `kLatestClockTicks`.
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

}  // namespace engine

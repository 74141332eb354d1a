#pragma once
#include "engine/time/RealClock.h"

namespace engine {

/// A clock for tests and scripted play: moves only when told, and a little on every read.
class SteppedRealClock final : public RealClock {
public:
    static constexpr double kPerRead = 1e-5;  // 10 us: enough for a budgeted loop to end, small against a frame

    double Seconds() override { return m_Now += kPerRead; }
    void Advance(double seconds) { m_Now += seconds; }

private:
    double m_Now = 0;
};

}  // namespace engine

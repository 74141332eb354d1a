#pragma once
#include <cstdint>

#include "engine/time/RealClock.h"

namespace engine {

/// The machine's monotonic clock.
class SystemRealClock final : public RealClock {
public:
    SystemRealClock();
    double Seconds() override;

private:
    int64_t m_Start;
};

}  // namespace engine

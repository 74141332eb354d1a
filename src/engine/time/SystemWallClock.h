#pragma once
#include <cstdint>

#include "engine/time/WallClock.h"

namespace engine {

/// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    int64_t UtcTicks() override;
    int64_t UtcOffsetTicks(int64_t utcTicks) override;
};

}  // namespace engine

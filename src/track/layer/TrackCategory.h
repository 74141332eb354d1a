#pragma once
#include <cstdint>

#include "core/records/FlagEnum.h"

namespace game {

/// What the sequencer may use a track piece for; a set of flags.
enum class TrackCategory : uint32_t {
    None = 0,
    Start = 1,
    Random = 2,
    RandomBridge = 4,
    ManuallyAdded = 512,
};

template <>
struct IsFlagEnum<TrackCategory> : std::true_type {};

}  // namespace game

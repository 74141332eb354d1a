#pragma once
#include <cstdint>

#include "core/records/FlagEnum.h"

namespace game {

/// What kind of content a layer is; a set of flags the sequencer filters on.
enum class LayerCategory : uint32_t {
    None = 0,
    DuckJump = 1,
    Grind = 2,
    Trains = 4,
    SetPiece = 8,
    Chicanes = 16,
    TrackSpacer = 0x10000,
    ManuallyAdded = 0x40000,
    Tutorial = 0x80000,
    StartingTrack = 0x100000,
};

template <>
struct IsFlagEnum<LayerCategory> : std::true_type {};

}  // namespace game

#pragma once
#include <cstdint>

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

constexpr LayerCategory operator|(LayerCategory a, LayerCategory b) {
    return static_cast<LayerCategory>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr LayerCategory operator&(LayerCategory a, LayerCategory b) {
    return static_cast<LayerCategory>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

}  // namespace game

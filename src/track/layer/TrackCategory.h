#pragma once
#include <cstdint>

namespace game {

/// What the sequencer may use a track piece for; a set of flags.
enum class TrackCategory : uint32_t {
    None = 0,
    Start = 1,
    Random = 2,
    RandomBridge = 4,
    ManuallyAdded = 512,
};

constexpr TrackCategory operator|(TrackCategory a, TrackCategory b) {
    return static_cast<TrackCategory>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr TrackCategory operator&(TrackCategory a, TrackCategory b) {
    return static_cast<TrackCategory>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

}  // namespace game

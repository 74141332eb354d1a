#pragma once
#include <cstdint>

namespace game {

/// The two ends of a track piece: where the track enters it and where it leaves.
enum class TrackConnectionDirection : int32_t { Input = 0, Output = 1 };

}  // namespace game

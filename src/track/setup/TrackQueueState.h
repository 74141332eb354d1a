#pragma once
#include <cstdint>

namespace game {

/// Whether the sequencer refills its empty queue itself; a reset returns to AddAutomatically.
enum class TrackQueueState : int32_t { AddAutomatically = 0, Manual = 1 };

}  // namespace game

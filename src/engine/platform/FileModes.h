#pragma once
#include <sys/types.h>

namespace engine {

/// Files the game keeps for the player (the save, its copies, the log, the lock) are theirs alone.
inline constexpr mode_t kOwnerOnlyFile = 0600;
/// The folder that holds them.
inline constexpr mode_t kOwnerOnlyFolder = 0700;

}  // namespace engine

/*
 * Describes the names of the track category flags for reflection.
 */
#include "track/layer/TrackCategory.h"

#include "engine/reflect/Enum.h"

namespace game {

DESCRIBE_ENUM(TrackCategory, None, Start, Random, RandomBridge, ManuallyAdded);

}  // namespace game

/*
 * Registers the names of the LayerCategory flags with the engine's enum reflection.
 */
#include "track/layer/LayerCategory.h"

#include "engine/reflect/Enum.h"

namespace game {

DESCRIBE_ENUM(LayerCategory, None, DuckJump, Grind, Trains, SetPiece, Chicanes, TrackSpacer, ManuallyAdded, Tutorial,
              StartingTrack);

}  // namespace game

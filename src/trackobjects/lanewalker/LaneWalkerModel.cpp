/*
 * Registers LaneWalkerModel under its TrackObjectModel base, with no described fields.
 */
#include "trackobjects/lanewalker/LaneWalkerModel.h"

namespace game {

DESCRIBE(LaneWalkerModel, TrackObjectModel) {}

}  // namespace game

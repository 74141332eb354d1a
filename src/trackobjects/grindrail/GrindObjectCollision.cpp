/*
 * Registers the rail collision type; its behaviour comes from TrackObjectCollision.
 */
#include "trackobjects/grindrail/GrindObjectCollision.h"

namespace game {

DESCRIBE(GrindObjectCollision, TrackObjectCollision) {}

}  // namespace game

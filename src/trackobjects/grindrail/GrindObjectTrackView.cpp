/*
 * Registers the rail view type; taking, naming and returning assets is the base's work.
 */
#include "trackobjects/grindrail/GrindObjectTrackView.h"
#include "track/piece/TrackBase.h"

#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/base/TrackObjectModel.h"

namespace game {

DESCRIBE(GrindObjectTrackView, TrackObjectTrackView) {}

}  // namespace game

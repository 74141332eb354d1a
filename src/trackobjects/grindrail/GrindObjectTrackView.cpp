#include "trackobjects/grindrail/GrindObjectTrackView.h"

namespace game {

DESCRIBE(GrindObjectTrackView, TrackObjectTrackView) {}

}  // namespace game

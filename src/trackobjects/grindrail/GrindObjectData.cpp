/*
 * Registers the rail placement type and its one extra field, isTrickStartRail.
 */
#include "trackobjects/grindrail/GrindObjectData.h"

namespace game {

DESCRIBE(GrindObjectData, TrackObjectData) {
    FIELD(isTrickStartRail);
}

}  // namespace game

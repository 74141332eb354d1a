/*
 * Registers a carriage's length and the place of its pickup row.
 */
#include "trackobjects/train/TrainCarriageCollision.h"

namespace game {

DESCRIBE(TrainCarriageCollision, TrackObjectCollision) {
    FIELD(carriageLength);
    FIELD(carriagePickupOffset);
    FIELD(carriagePickupLength);
}

}  // namespace game

/*
 * Registers the deformable placement type and its one extra field, atomicPlacementCheck.
 */
#include "trackobjects/deformable/DeformableObjData.h"

namespace game {

DESCRIBE(DeformableObjData, TrackObjectData) {
    FIELD(atomicPlacementCheck);
}

}  // namespace game

#pragma once
#include "trackobjects/base/TrackObjectData.h"

namespace game {

/// An object whose model and collision both stretch with the layer. Straight splines only.
class DeformableObjData : public TrackObjectData {
    DESCRIBED(DeformableObjData);

public:
    /// Authored; the run does not read it.
    bool atomicPlacementCheck = false;
};

}  // namespace game

#pragma once
#include "trackobjects/base/TrackObjectCollision.h"

namespace game {

/// A rail's collision template.
class GrindObjectCollision : public TrackObjectCollision {
    DESCRIBED(GrindObjectCollision);
};

}  // namespace game

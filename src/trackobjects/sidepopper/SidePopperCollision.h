#pragma once
#include "trackobjects/base/TrackObjectCollision.h"

namespace game {

/// A popper carriage's collision template.
class SidePopperCollision : public TrackObjectCollision {
    DESCRIBED(SidePopperCollision);

public:
    /// The carriage's length along its forward axis, metres.
    float length = 0;

    void DrawGizmos(bool selected) const;
};

}  // namespace game

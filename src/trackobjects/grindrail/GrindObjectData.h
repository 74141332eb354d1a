#pragma once
#include "trackobjects/base/TrackObjectData.h"

namespace game {

/// A rail the player can grind along on the skateboard.
class GrindObjectData : public TrackObjectData {
    DESCRIBED(GrindObjectData);

public:
    /// Authored; the run does not read it.
    bool isTrickStartRail = false;

    void MirrorAboutSpline() override { TrackObjectData::MirrorAboutSpline(); }
};

}  // namespace game

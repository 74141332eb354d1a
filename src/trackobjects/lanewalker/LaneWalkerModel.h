#pragma once
#include "trackobjects/base/TrackObjectModel.h"

namespace game {

/// A lane walker's model template.
class LaneWalkerModel : public TrackObjectModel {
    DESCRIBED(LaneWalkerModel);
};

}  // namespace game

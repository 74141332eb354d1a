#pragma once
#include "track/piece/TrackRefBase.h"

namespace game {

/// The reference of a stretchable piece, bent along the piece's own path at run time.
class DynamicTrackRef : public TrackRefBase {
    DESCRIBED(DynamicTrackRef);
};

}  // namespace game

#pragma once
#include <string_view>

#include "trackobjects/base/TrackObjectTrackView.h"

namespace game {

/// A rail piece's view. The base take names its colliders after the object's contiguous group, so every piece of
/// one chain of rails reports the same group to the player.
class GrindObjectTrackView : public TrackObjectTrackView {
    DESCRIBED(GrindObjectTrackView);

public:
    static constexpr std::string_view kGrindGroupPrefix = "Grind:";
};

}  // namespace game

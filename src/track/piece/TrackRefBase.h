#pragma once
#include "engine/scene/Component.h"

namespace game {

/// The authored geometry of a track piece: its lane and alignment splines and its connection points. Layers and
/// pieces that share one reference fit each other.
class TrackRefBase : public engine::Component {
    DESCRIBED(TrackRefBase);
};

}  // namespace game

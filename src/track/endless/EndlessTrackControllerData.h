#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Marks the scene object that carries the sequencer's authored data; it has none of its own.
class EndlessTrackControllerData : public engine::Component {
    DESCRIBED(EndlessTrackControllerData);
};

}  // namespace game

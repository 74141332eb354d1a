#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Marks a child of a reference that exists for authoring only; run-time copies of the reference drop it.
class TrackChildInfo : public engine::Component {
    DESCRIBED(TrackChildInfo);

public:
    bool ignore = false;
};

}  // namespace game

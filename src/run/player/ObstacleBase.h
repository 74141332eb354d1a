#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Marks an obstacle; the player's contact asks it nothing yet.
class ObstacleBase : public engine::Component {
    DESCRIBED(ObstacleBase);

public:
    void OnCollidedWithKart() {}
};

}  // namespace game

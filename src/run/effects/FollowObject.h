#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Keeps its object on the player's trail, a set distance behind the player, while a run goes on.
class FollowObject final : public engine::Component {
    DESCRIBED(FollowObject);

public:
    void OnFrame() override;

    float m_Distance = 0;  // metres behind
};

}  // namespace game

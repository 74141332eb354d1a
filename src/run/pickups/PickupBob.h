#pragma once
#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace game {

/// Bobs a pickup up and down, and turns it about the vertical when it has a turn curve.
class PickupBob final : public engine::Component {
    DESCRIBED(PickupBob);

public:
    void OnEnabled() override;
    void OnFrame() override;

    engine::AnimationCurve m_YAxisCurve;  ///< height in metres over seconds
    engine::AnimationCurve m_YRotCurve;   ///< turns over seconds; no keys means none
    glm::vec3 _scratchPos{0};
    float _animTime = 0;  // seconds
};

}  // namespace game

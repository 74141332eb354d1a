#pragma once
#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace game {

/// Moves its object's local position along an axis between two distances, along a curve repeated every period.
class GenericMover final : public engine::Component {
    DESCRIBED(GenericMover);

public:
    void OnStarted() override;
    void OnFrame() override;

    glm::vec3 _axis{0};
    float _lowerDistance = 0;  // metres
    float _upperDistance = 0;  // metres
    float _movementTime = 0;   // seconds
    engine::AnimationCurve _movementCurve;

private:
    float m_Timer = 0;
    glm::vec3 m_Root{0};
    float m_Span = 0;
};

}  // namespace game

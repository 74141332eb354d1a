#pragma once
#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace game {

/// Swings its object's local rotation about an axis between two angles, along a curve repeated every period.
class GenericRotator final : public engine::Component {
    DESCRIBED(GenericRotator);

public:
    void OnStarted() override;
    void OnFrame() override;

    glm::vec3 _axis{0};
    float _minAngle = 0;      // degrees
    float _maxAngle = 0;      // degrees
    float _rotationTime = 0;  // seconds
    /// Over 0..1 of the period, to 0..1 of the span.
    engine::AnimationCurve _rotationCurve;

private:
    float m_Timer = 0;
    glm::vec3 m_Root{0};
    float m_Span = 0;
};

}  // namespace game

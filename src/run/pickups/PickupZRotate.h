#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace game {

/// Rolls a pickup about its forward axis by a curve; its clock never restarts.
class PickupZRotate final : public engine::Component {
    DESCRIBED(PickupZRotate);

public:
    void OnFrame() override;

    engine::AnimationCurve m_ZRotate;
    float m_ZRotateScale = 5;  ///< degrees per unit of the curve
    float _animTime = 0;       // seconds
};

}  // namespace game

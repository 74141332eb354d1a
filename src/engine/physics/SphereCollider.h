#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A ball. Under a scale that differs by axis it takes the largest.
class SphereCollider final : public Collider {
    DESCRIBED(SphereCollider);

public:
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

    ColliderShape GetShape() const override;

private:
    float m_Radius = 0.5f;
};

}  // namespace engine

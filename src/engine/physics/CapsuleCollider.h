#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one of the object's axes; `m_Height` runs from cap to cap.
class CapsuleCollider final : public Collider {
    DESCRIBED(CapsuleCollider);

public:
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    /// 0 x, 1 y, 2 z.
    int GetDirection() const { return m_Direction; }
    void SetDirection(int axis);

    ColliderShape GetShape() const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

}  // namespace engine

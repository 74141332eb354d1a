/*
 * Keeps a capsule collider's measures and copies them into a shape on request.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

DESCRIBE(CapsuleCollider, Collider) {
    FIELD(m_Radius);
    FIELD(m_Height);
    FIELD(m_Direction);
}

void CapsuleCollider::SetRadius(float radius) {
    // NaN or infinity leaves the old radius in place and reports no change.
    if (!std::isfinite(radius)) return;
    m_Radius = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height)) return;
    m_Height = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes go to the nearest end: -1 becomes x, 5 becomes z.
    m_Direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = m_Radius;
    shape.height = m_Height;
    shape.axis = m_Direction;
    return shape;
}

}  // namespace engine

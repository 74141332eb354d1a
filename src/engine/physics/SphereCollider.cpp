/*
 * Describes a ball to the physics by its kind and radius, and reports each accepted change of
 * radius through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

DESCRIBE(SphereCollider, Collider) {
    FIELD(m_Radius);
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) return;
    // The sign is dropped: -2 is stored as 2.
    m_Radius = std::abs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = m_Radius;
    return shape;
}

}  // namespace engine

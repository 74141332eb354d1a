/*
 * Keeps a box collider's full size and hands it out as half extents.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

DESCRIBE(BoxCollider, Collider) {
    FIELD(m_Size);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) return;
    // Signs are dropped: (2, -4, 6) is kept as (2, 4, 6).
    m_Size = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = m_Size * 0.5f;
    return shape;
}

}  // namespace engine

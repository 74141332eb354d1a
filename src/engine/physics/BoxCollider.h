#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box, `m_Size` along the object's own axes.
class BoxCollider final : public Collider {
    DESCRIBED(BoxCollider);

public:
    const glm::vec3& GetSize() const { return m_Size; }
    void SetSize(const glm::vec3& size);

    ColliderShape GetShape() const override;

private:
    glm::vec3 m_Size{1};
};

}  // namespace engine

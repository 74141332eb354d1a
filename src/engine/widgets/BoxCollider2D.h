#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Widget;

/// The rectangle through which an object receives touches and clicks, in the object's space and units.
class BoxCollider2D final : public Component {
    DESCRIBED(BoxCollider2D);

public:
    glm::vec2 GetCenter() const { return m_Center; }
    void SetCenter(glm::vec2 center) { m_Center = center; }
    glm::vec2 GetSize() const { return m_Size; }
    void SetSize(glm::vec2 size) { m_Size = size; }
    /// Fits the collider to a widget's rectangle.
    void FitTo(const Widget& widget);
    /// Whether a world point falls inside, seen along the object's forward axis.
    bool Contains(const glm::vec3& worldPoint) const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    glm::vec2 m_Center{0};
    glm::vec2 m_Size{100, 100};
};

}  // namespace engine

/*
 * Keeps a rectangle in local units, tests world points against it, and is registered with the
 * widget system while enabled. On creation it takes its shape from a widget on the same object if
 * that widget asks for it.
 */
#include "engine/widgets/BoxCollider2D.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE(BoxCollider2D, Component) {
    FIELD(m_Center);
    FIELD(m_Size);
}

void BoxCollider2D::FitTo(const Widget& widget) {
    const glm::vec4 rect = widget.GetDrawingDimensions();
    // x and z are opposite edges, as are y and w: (-50, -20, 150, 20) gives centre (50, 0) and
    // size (200, 40).
    m_Center = {(rect.x + rect.z) * 0.5f, (rect.y + rect.w) * 0.5f};
    m_Size = {rect.z - rect.x, rect.w - rect.y};
}

bool BoxCollider2D::Contains(const glm::vec3& worldPoint) const {
    const glm::vec3 local = GetTransform().InverseTransformPoint(worldPoint);
    // A negative size covers the same area as its positive twin, and points on the edge count as
    // inside.
    const glm::vec2 half = glm::abs(m_Size) * 0.5f;
    return std::abs(local.x - m_Center.x) <= half.x && std::abs(local.y - m_Center.y) <= half.y;
}

void BoxCollider2D::OnCreated() {
    if (const auto* widget = GetSceneObject().FindComponent<Widget>(); widget && widget->GetAutoResizeCollider()) {
        FitTo(*widget);
    }
}

void BoxCollider2D::OnEnabled() {
    UISystem::Get().AddCollider(*this);
}

void BoxCollider2D::OnDisabled() {
    if (World* world = World::Current()) {
        if (auto* system = world->GetSystem<UISystem>()) system->RemoveCollider(*this);
    }
}

}  // namespace engine

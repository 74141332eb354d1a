/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * setters report changes in between. A non-null m_Proxy marks it as being in the world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

DESCRIBE(Collider, Component) {
    FIELD(m_IsTrigger);
    FIELD(m_Center);
}

Collider::~Collider() {
    if (PhysicsWorld* physics = m_Proxy ? PhysicsWorld::Find() : nullptr) physics->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return;
    m_Center = center;
    ShapeChanged();
}

// Searches this object first, then each parent in turn; a disabled body is passed over and the
// search goes on.
Rigidbody* Collider::GetAttachedRigidbody() const {
    for (const SceneObject* object = &GetSceneObject(); object; object = object->GetParent()) {
        for (const auto& component : object->GetComponents()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->IsEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider::OnEnabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->Add(*this);
}

void Collider::OnDisabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->Remove(*this);
}

// Without a proxy there is nothing to update, so the setters also work before the collider is
// enabled.
void Collider::ShapeChanged() {
    if (PhysicsWorld* physics = m_Proxy ? PhysicsWorld::Find() : nullptr) physics->ShapeChanged(*this);
}

}  // namespace engine

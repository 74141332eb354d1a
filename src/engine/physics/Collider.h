#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
struct PhysicsProxy;

/// The solid that a collider stands for, in world units, before its transform places it.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  ///< box
    float radius = 0.5f;          ///< sphere and capsule
    float height = 2.0f;          ///< capsule, end to end, caps included
    int axis = 1;                 ///< capsule: 0 x, 1 y, 2 z
};

/// A solid on the physics layer of its object that queries find and triggers touch. It follows its transform,
/// scale included, and takes part only while it is enabled on an active object. It has no body of its own: a
/// Rigidbody on its object or above it carries it.
class Collider : public Component {
    DESCRIBED(Collider);

public:
    ~Collider() override;

    /// A trigger reports touches and is never solid to anything.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);
    /// The middle of the solid, in the object's local space.
    const glm::vec3& GetCenter() const { return m_Center; }
    void SetCenter(const glm::vec3& center);

    /// The nearest enabled Rigidbody on this object or above it, or none.
    Rigidbody* GetAttachedRigidbody() const;

    /// The solid before scaling.
    virtual ColliderShape GetShape() const = 0;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    /// Tells the physics that the solid changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool m_IsTrigger = false;
    glm::vec3 m_Center{0};

    PhysicsProxy* m_Proxy = nullptr;  // while in the world
};

}  // namespace engine

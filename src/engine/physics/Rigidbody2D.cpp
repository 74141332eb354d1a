/*
 * Steps a body in the x-y plane: the setters store velocity, spin and force, and Step turns them
 * into a new position and rotation of the transform. A kinematic body is left alone there, and
 * becoming kinematic clears its motion.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kLightest = 1e-6f;

bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

DESCRIBE_ENUM(Rigidbody2D::BodyType, Dynamic, Kinematic);

DESCRIBE(Rigidbody2D, Component) {
    FIELD(m_BodyType);
    FIELD(m_GravityScale);
    FIELD(m_Mass);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    m_BodyType = type;
    if (type == BodyType::Kinematic) {
        m_Velocity = glm::vec2(0);
        m_AngularVelocity = 0;
        m_Force = glm::vec2(0);
    }
}

void Rigidbody2D::SetMass(float mass) {
    if (std::isfinite(mass)) m_Mass = std::max(mass, kLightest);
}

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
    if (Finite(velocity)) m_Velocity = velocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (std::isfinite(degreesPerSecond)) m_AngularVelocity = degreesPerSecond;
}

void Rigidbody2D::AddForce(const glm::vec2& force) {
    // Refused for kinematic bodies because Step never clears their force, which would build up
    // until they became dynamic.
    if (Finite(force) && !IsKinematic()) m_Force += force;
}

void Rigidbody2D::OnEnabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->AddBody2D(*this);
}

void Rigidbody2D::OnDisabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->RemoveBody2D(*this);
}

void Rigidbody2D::Step(float seconds, const glm::vec2& gravity) {
    if (IsKinematic()) return;
    // Scale multiplies gravity only, not the added force: gravity -9.81 at scale 2 with force 5 on
    // mass 1 gives -14.62, or -0.2924 of velocity over 0.02 s.
    m_Velocity += (gravity * m_GravityScale + m_Force / m_Mass) * seconds;
    m_Force = glm::vec2(0);
    Transform& transform = GetTransform();
    if (m_Velocity != glm::vec2(0)) {
        // The zero keeps the body's depth unchanged.
        transform.SetPosition(transform.GetPosition() + glm::vec3(m_Velocity * seconds, 0));
    }
    if (m_AngularVelocity != 0) {
        // The axis is fixed and the angle signed, so negative speeds turn clockwise; 90 degrees
        // per second over 0.02 s is 1.8 degrees.
        const glm::quat spin = glm::angleAxis(glm::radians(m_AngularVelocity * seconds), glm::vec3(0, 0, 1));
        transform.SetRotation(spin * transform.GetRotation());
    }
}

}  // namespace engine

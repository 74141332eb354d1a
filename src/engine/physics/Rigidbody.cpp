/*
 * Moves a 3D body by writing its motion straight into its transform. The setters only store
 * velocity, force and target poses; Step then applies and consumes them, first any requested pose,
 * then the ballistic motion. Enabling and disabling enter the body in, and take it from, the
 * current PhysicsWorld when there is one.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/math/Vectors.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Keeps the division by mass in Step away from zero: SetMass(0) or a negative mass stores this
// instead.
constexpr float kLightest = 1e-6f;  // kilograms
}  // namespace

DESCRIBE(Rigidbody, Component) {
    FIELD(m_IsKinematic);
    FIELD(m_UseGravity);
    FIELD(m_Mass);
}

void Rigidbody::SetKinematic(bool kinematic) {
    m_IsKinematic = kinematic;
    if (kinematic) {
        m_Velocity = glm::vec3(0);
        m_AngularVelocity = glm::vec3(0);
        m_Force = glm::vec3(0);
    }
}

void Rigidbody::SetMass(float mass) {
    if (std::isfinite(mass)) m_Mass = std::max(mass, kLightest);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (Vectors::IsFinite(velocity)) m_Velocity = velocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (Vectors::IsFinite(velocity)) m_AngularVelocity = velocity;
}

void Rigidbody::AddForce(const glm::vec3& force) {
    // Step returns before it clears the force of a kinematic body, so forces accepted here would
    // pile up and all act at once when the body stopped being kinematic.
    if (Vectors::IsFinite(force) && !m_IsKinematic) m_Force += force;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!Vectors::IsFinite(position)) return;
    m_TargetPosition = position;
    m_HasTargetPosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    m_TargetRotation = rotation;
    m_HasTargetRotation = true;
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    // Drops a pending MovePosition, which would otherwise pull the body away again at the next
    // step.
    m_HasTargetPosition = false;
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    GetTransform().SetRotation(rotation);
    m_HasTargetRotation = false;
}

void Rigidbody::OnEnabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->AddBody(*this);
}

void Rigidbody::OnDisabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->RemoveBody(*this);
}

void Rigidbody::Step(float seconds, const glm::vec3& gravity) {
    Transform& transform = GetTransform();
    // A move asked for lands now, kinematic or not: it is how a body is carried along a path.
    if (m_HasTargetPosition) transform.SetPosition(m_TargetPosition);
    if (m_HasTargetRotation) transform.SetRotation(m_TargetRotation);
    m_HasTargetPosition = m_HasTargetRotation = false;
    if (m_IsKinematic) return;

    const glm::vec3 acceleration = (m_UseGravity ? gravity : glm::vec3(0)) + m_Force / m_Mass;
    // A force lasts one step, so a steady push has to be added again before each step.
    m_Force = glm::vec3(0);
    // Velocity changes before position, so the new speed already counts: from rest under -9.81 for
    // 0.02 s, velocity becomes -0.1962 and the body drops 0.003924.
    m_Velocity += acceleration * seconds;
    if (m_Velocity != glm::vec3(0)) transform.SetPosition(transform.GetPosition() + m_Velocity * seconds);
    const float turn = glm::length(m_AngularVelocity) * seconds;
    // A body that isn't turning has no axis, and normalizing a zero vector would divide by zero.
    if (turn > 0) {
        const glm::quat spin = glm::angleAxis(turn, glm::normalize(m_AngularVelocity));
        // Multiplying from the left turns the body about world axes, not its own.
        transform.SetRotation(spin * transform.GetRotation());
    }
}

}  // namespace engine

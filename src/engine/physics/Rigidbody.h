#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// Carries the colliders of its object and those below it, so that they can touch triggers (and triggers can
/// touch them). There is no solver: a kinematic body goes where it is moved, any other flies ballistically under
/// gravity and the forces added since the last physics step, through everything.
class Rigidbody final : public Component {
    DESCRIBED(Rigidbody);

public:
    bool IsKinematic() const { return m_IsKinematic; }
    /// Becoming kinematic stops the body where it is.
    void SetKinematic(bool kinematic);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity) { m_UseGravity = useGravity; }
    /// Kilograms; never below a small positive amount.
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);

    /// Metres per second.
    const glm::vec3& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about each world axis.
    const glm::vec3& GetAngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(const glm::vec3& velocity);
    /// Newtons, acting through the next physics step.
    void AddForce(const glm::vec3& force);

    /// Moves a kinematic body to this pose at the next physics step, so that triggers see it pass there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    /// Places the body at once.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    /// One physics step of `seconds` under `gravity`.
    void Step(float seconds, const glm::vec3& gravity);

    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    float m_Mass = 1;

    glm::vec3 m_Velocity{0};
    glm::vec3 m_AngularVelocity{0};
    glm::vec3 m_Force{0};
    glm::vec3 m_TargetPosition{0};
    glm::quat m_TargetRotation{1, 0, 0, 0};
    bool m_HasTargetPosition = false;
    bool m_HasTargetRotation = false;
};

}  // namespace engine

#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// A body that moves its object in the world's x-y plane and turns it about z: dynamic, it flies under the 2D
/// gravity (scaled) and the forces added to it; kinematic, it stays where it is put. It touches nothing.
class Rigidbody2D final : public Component {
    DESCRIBED(Rigidbody2D);

public:
    enum class BodyType : uint8_t { Dynamic, Kinematic };

    BodyType GetBodyType() const { return m_BodyType; }
    /// Becoming kinematic stops the body where it is.
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return m_BodyType == BodyType::Kinematic; }
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    /// Never below a small positive amount.
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);

    /// World units per second.
    const glm::vec2& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const glm::vec2& velocity);
    /// Degrees per second, anticlockwise seen from the camera.
    float GetAngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float degreesPerSecond);
    /// Acts through the next physics step.
    void AddForce(const glm::vec2& force);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    void Step(float seconds, const glm::vec2& gravity);

    BodyType m_BodyType = BodyType::Dynamic;
    float m_GravityScale = 1;
    float m_Mass = 1;

    glm::vec2 m_Velocity{0};
    float m_AngularVelocity = 0;
    glm::vec2 m_Force{0};
};

}  // namespace engine

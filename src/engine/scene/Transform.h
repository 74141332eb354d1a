#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// The pose of a scene object relative to its parent. Every object has exactly one, made with it.
/// Metres and a left-handed frame: x right, y up, z forward.
class Transform final : public Component {
    DESCRIBED(Transform);

public:
    /// Position relative to the parent.
    const glm::vec3& GetLocalPosition() const { return m_LocalPosition; }
    /// Rotation relative to the parent.
    const glm::quat& GetLocalRotation() const { return m_LocalRotation; }
    /// Scale relative to the parent.
    const glm::vec3& GetLocalScale() const { return m_LocalScale; }
    /// Moves relative to the parent; a position that is not finite is ignored.
    void SetLocalPosition(const glm::vec3& position);
    /// Turns relative to the parent, normalised; a rotation that is not finite is ignored.
    void SetLocalRotation(const glm::quat& rotation);
    /// Scales relative to the parent; a scale that is not finite is ignored.
    void SetLocalScale(const glm::vec3& scale);
    /// Local position, rotation and scale at once.
    void SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale = glm::vec3(1));
    /// Back to the parent's own pose: no offset, no turn, unit scale.
    void ResetLocal() { SetLocalPose(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1)); }

    /// Position in the world.
    glm::vec3 GetPosition() const;
    /// Rotation in the world, kept until this transform or one above it moves.
    glm::quat GetRotation() const;
    /// The world scale, as well as a rotated, non-uniformly scaled hierarchy allows.
    glm::vec3 GetLossyScale() const;
    /// Moves to a world position, whatever the parents.
    void SetPosition(const glm::vec3& position);
    /// Turns to a world rotation, whatever the parents.
    void SetRotation(const glm::quat& rotation);
    /// Both at once, in the world.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    /// World direction of the local z axis.
    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    /// World direction of the local x axis.
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
    /// World direction of the local y axis.
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

    /// Local space to world space.
    const glm::mat4& GetLocalToWorld() const;
    /// World space to local space.
    glm::mat4 GetWorldToLocal() const { return glm::inverse(GetLocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    /// Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    /// Rotation and scale.
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& offset, bool worldSpace = false);
    /// Turns by Euler angles in degrees (Z, then X, then Y), in local or world space.
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    /// Turns to face a point; harmless when the point is the position itself.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // The hierarchy, seen from transforms.
    Transform* GetParent() const;
    void SetParent(Transform* parent, bool keepWorldPose = true);
    size_t GetChildCount() const;
    Transform& GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Bumped whenever this transform's local pose or parent changes.
    uint32_t GetVersion() const { return m_Version; }
    /// Bumped whenever the world matrix may have changed: this pose, or that of a parent, or the parent itself.
    uint32_t GetWorldVersion() const {
        GetLocalToWorld();
        return m_WorldVersion;
    }
    /// Counts every change of any transform, so that a system can skip its checks while nothing has moved.
    static uint64_t ChangeCount() { return s_ChangeCount; }

private:
    friend class SceneObject;
    void MarkDirty();

    glm::vec3 m_LocalPosition{0};
    glm::quat m_LocalRotation{1, 0, 0, 0};
    glm::vec3 m_LocalScale{1};
    mutable glm::mat4 m_LocalToWorld{1};
    mutable glm::quat m_Rotation{1, 0, 0, 0};  // in the world; worked out with the matrix
    mutable bool m_Dirty = true;
    uint32_t m_Version = 0;
    mutable uint32_t m_WorldVersion = 0;

    static inline uint64_t s_ChangeCount = 0;
};

}  // namespace engine

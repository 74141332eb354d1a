/*
 * Holds each object's local pose and works out its world matrix and rotation only when they are
 * read. Writes end in MarkDirty, which spreads staleness down the tree; GetLocalToWorld later
 * climbs to the nearest clean ancestor and recomputes on the way back. World setters turn their
 * value into the parent's space and pass it to the local setters, which drop input that is not
 * finite. The hierarchy methods at the end pass through to the SceneObject, which owns the links.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/scene/SceneObject.h"

namespace engine {

DESCRIBE(Transform, Component) {}

// A NaN never reaches a transform: such a write is dropped.
void Transform::SetLocalPosition(const glm::vec3& position) {
    if (!Vectors::IsFinite(position)) return;
    m_LocalPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    if (!Quaternions::IsFinite(rotation)) return;
    m_LocalRotation = Quaternions::Normalized(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    if (!Vectors::IsFinite(scale)) return;
    m_LocalScale = scale;
    MarkDirty();
}

// Each part is checked alone, so a bad rotation does not stop a good position. The subtree is
// marked once instead of three times.
void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    if (Vectors::IsFinite(position)) m_LocalPosition = position;
    if (Quaternions::IsFinite(rotation)) m_LocalRotation = Quaternions::Normalized(rotation);
    if (Vectors::IsFinite(scale)) m_LocalScale = scale;
    MarkDirty();
}

// A dirty transform has only dirty descendants (reading a child computes its parent first), so the walk
// stops at the first one that is dirty already.
void Transform::MarkDirty() {
    // Counted before the early return, so that a write to an already dirty transform still shows
    // as a change.
    ++m_Version;
    ++s_ChangeCount;
    if (m_Dirty) return;
    m_Dirty = true;
    for (SceneObject* child : GetSceneObject().GetChildren()) child->GetTransform().MarkDirty();
}

const glm::mat4& Transform::GetLocalToWorld() const {
    if (m_Dirty) {
        // Applied from right to left: scale, then turn, then move.
        glm::mat4 local = glm::translate(glm::mat4(1), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                          glm::scale(glm::mat4(1), m_LocalScale);
        // The world rotation is kept beside the matrix rather than taken out of it, which a scaled parent would
        // spoil: each is the parent's times this transform's own, and both go stale together.
        if (const SceneObject* parent = GetSceneObject().GetParent()) {
            const Transform& above = parent->GetTransform();
            // This call must come before the parent's rotation is read on the next line, since it
            // is what brings that rotation up to date.
            m_LocalToWorld = above.GetLocalToWorld() * local;
            m_Rotation = Quaternions::Normalized(above.m_Rotation * m_LocalRotation);
        } else {
            m_LocalToWorld = local;
            m_Rotation = m_LocalRotation;
        }
        m_Dirty = false;
        // Grows once per recomputation, so several writes between two reads count as one.
        ++m_WorldVersion;
    }
    return m_LocalToWorld;
}

glm::vec3 Transform::GetPosition() const {
    return glm::vec3(GetLocalToWorld()[3]);
}

glm::quat Transform::GetRotation() const {
    // Called for its side effect of refreshing the stored rotation.
    GetLocalToWorld();
    return m_Rotation;
}

glm::vec3 Transform::GetLossyScale() const {
    const SceneObject* parent = GetSceneObject().GetParent();
    if (!parent) return m_LocalScale;
    // The scale of the world matrix seen along this object's own axes.
    const glm::mat3 world = glm::mat3(GetLocalToWorld());
    const glm::mat3 rotation = glm::mat3_cast(GetRotation());
    // Undoing the rotation leaves the scale on the diagonal. An unscaled child turned 90 degrees
    // about y under a parent scaled (2, 1, 1) reads (1, 1, 2). Any shear lands off the diagonal
    // and is lost.
    const glm::mat3 scaleOnly = glm::transpose(rotation) * world;
    return {scaleOnly[0][0], scaleOnly[1][1], scaleOnly[2][2]};
}

// With the parent at x 10 and scale 2, world x 12 becomes local x 1. The converted value is
// checked again by SetLocalPosition, so a parent whose inverse yields non-finite numbers leaves
// the position unchanged.
void Transform::SetPosition(const glm::vec3& position) {
    if (!Vectors::IsFinite(position)) return;
    const SceneObject* parent = GetSceneObject().GetParent();
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (!Quaternions::IsFinite(rotation)) return;
    const SceneObject* parent = GetSceneObject().GetParent();
    SetLocalRotation(parent ? glm::inverse(parent->GetTransform().GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(GetLocalToWorld() * glm::vec4(point, 1));
}

// The matrix is inverted on each call; for many points, take GetWorldToLocal once and reuse it.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(glm::inverse(GetLocalToWorld()) * glm::vec4(point, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return GetRotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(GetRotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    // The 0 as fourth component leaves the translation out, where TransformPoint uses 1 to include
    // it.
    return glm::vec3(GetLocalToWorld() * glm::vec4(vector, 0));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(glm::inverse(GetLocalToWorld()) * glm::vec4(vector, 0));
}

// A local offset is turned but not scaled: (0, 0, 2) moves 2 world units forward even at scale 3.
void Transform::Translate(const glm::vec3& offset, bool worldSpace) {
    SetPosition(GetPosition() + (worldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat turn = Quaternions::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world's axes, on the right about the object's
        // own.
        SetRotation(turn * GetRotation());
    } else {
        SetLocalRotation(m_LocalRotation * turn);
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 forward = target - GetPosition();
    // Compares the squared distance, so targets nearer than about 0.000001 give no usable
    // direction and leave the rotation as it is.
    if (glm::dot(forward, forward) < 1e-12f) return;
    SetRotation(Quaternions::LookRotation(forward, up));
}

Transform* Transform::GetParent() const {
    SceneObject* parent = GetSceneObject().GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    GetSceneObject().SetParent(parent ? Ref<SceneObject>(&parent->GetSceneObject()) : Ref<SceneObject>(),
                               keepWorldPose);
}

size_t Transform::GetChildCount() const {
    return GetSceneObject().GetChildCount();
}

// The index is checked by the child vector's at(), which throws std::out_of_range.
Transform& Transform::GetChild(size_t index) const {
    return GetSceneObject().GetChild(index).GetTransform();
}

// An empty path finds this transform itself.
Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = GetSceneObject().Find(path);
    return found ? &found->GetTransform() : nullptr;
}

// A transform counts as a child of itself here, unlike in IsDescendantOf.
bool Transform::IsChildOf(const Transform& ancestor) const {
    return &ancestor == this || GetSceneObject().IsDescendantOf(ancestor.GetSceneObject());
}

}  // namespace engine

#include "run/camera/CameraKeepOut.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(CameraKeepOut, engine::Component) {
    FIELD(m_Radius);
    FIELD(m_LayerMask);
    FIELD(m_EaseTime);
}

namespace {
/// A wanted place this far from the last one is a cut to somewhere else, where no hold carries over.
constexpr float kCutDistance = 8;  // metres
/// How far inside a face the last place may lie and still count as having come from that side: what a box moves
/// in a frame, and the ease that lets the camera sink a little into the margin before it is held again.
constexpr float kCameFromSlack = 0.1f;  // metres
/// Boxes that a push may reveal behind the first one: a train's carriages, a block beside a gantry.
constexpr int kPasses = 3;

/// The half extents of the collider's solid as a box, in its object's own axes before scaling.
glm::vec3 HalfExtents(const engine::ColliderShape& shape) {
    switch (shape.kind) {
        case engine::ColliderShape::Kind::Box:
            return shape.halfExtents;
        case engine::ColliderShape::Kind::Sphere:
            return glm::vec3(shape.radius);
        case engine::ColliderShape::Kind::Capsule: {
            glm::vec3 half(shape.radius);
            half[shape.axis] = std::max(shape.radius, shape.height * 0.5f);
            return half;
        }
    }
    return shape.halfExtents;
}
}  // namespace

void CameraKeepOut::Reset() {
    m_Offset = glm::vec3(0);
    m_Placed = false;
}

glm::vec3 CameraKeepOut::Apply(const glm::vec3& wanted, float deltaTime) {
    if (!m_Placed || glm::distance(wanted, m_LastWanted) > kCutDistance) {
        m_Offset = glm::vec3(0);
        m_Last = wanted;
    }
    // A hold fades, so that once the box has gone by the camera glides back onto its wanted place; while the box
    // is still there the fade only lets the camera lean into the margin, and the push below takes it back.
    if (deltaTime > 0) m_Offset *= m_EaseTime > 0 ? std::exp(-deltaTime / m_EaseTime) : 0.0f;
    glm::vec3 place = wanted + m_Offset;
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(); physics && m_Radius > 0) {
        for (int pass = 0; pass < kPasses; ++pass) {
            physics->OverlapSphere(place, m_Radius, m_Found, m_LayerMask, engine::QueryTriggers::Collide);
            bool moved = false;
            for (const engine::Collider* obstacle : m_Found) moved = PushOut(*obstacle, m_Last, place) || moved;
            if (!moved) break;
        }
    }
    m_Offset = place - wanted;
    m_Last = place;
    m_LastWanted = wanted;
    m_Placed = true;
    return place;
}

bool CameraKeepOut::PushOut(const engine::Collider& obstacle, const glm::vec3& previous, glm::vec3& place) const {
    // In the box's own frame, with the margin added to its faces.
    const engine::Transform& transform = obstacle.GetTransform();
    const glm::quat rotation = transform.GetRotation();
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 centre = transform.TransformPoint(obstacle.GetCenter());
    const glm::vec3 half = HalfExtents(obstacle.GetShape()) * glm::abs(transform.GetLossyScale()) + m_Radius;
    const glm::vec3 local = inverse * (place - centre);
    if (std::fabs(local.x) >= half.x || std::fabs(local.y) >= half.y || std::fabs(local.z) >= half.z) return false;
    const glm::vec3 before = inverse * (previous - centre);

    // The ways out: over the top, or to either side. Never along the box, which would leave the runner behind.
    const float up = half.y - local.y;
    const float left = -half.x - local.x;
    const float right = half.x - local.x;
    glm::vec3 out(0);
    if (before.y >= half.y - kCameFromSlack) {
        out.y = up;
    } else if (before.x <= -half.x + kCameFromSlack) {
        out.x = left;
    } else if (before.x >= half.x - kCameFromSlack) {
        out.x = right;
    } else if (up <= std::min(-left, right)) {
        out.y = up;
    } else {
        out.x = -left < right ? left : right;
    }
    place += rotation * out;
    return true;
}

}  // namespace game

/*
 * Finds what the player touches by casting shapes through the physics world instead of relying on
 * engine contacts. UpdateCollisionObsticle sweeps a capsule and lets CheckCollisions report each
 * collider once per contact, by comparing ids with those of the previous pass.
 * UpdateCollisionRangeActivator sends a wake-up message to objects just ahead, and uses the
 * rotation that UpdateCollisionObsticle stored last.
 */
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"

namespace game {

namespace {
/// Metres: the wake-up sphere's radius, how far ahead of the player it starts and how far it sweeps.
constexpr float kActivatorRadius = 0.5f;
constexpr float kActivatorLead = 1;
constexpr float kActivatorSweep = 1;

bool Contains(const std::vector<uint64_t>& ids, uint64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void VrokController::UpdateCollisionObsticle() {
    engine::Transform* vrok = m_VrokTransform.Get();
    if (!vrok) return;
    m_tVrokRotation = vrok->GetRotation();
    if (m_ControlState == eControlState::Invert) m_tVrokRotation = m_tVrokRotation * m_VrokBossRotation;
    const glm::vec3 position = vrok->GetPosition();
    // Ducking changes only the upper end of the capsule; the root, radius and cast distance stay
    // the same.
    const glm::vec3 top = position + m_tVrokRotation * (m_DuckingState ? m_CC_DuckPos : m_CC_StandPos);
    m_tFlags = kObstacleCapsuleMask;
    engine::PhysicsWorld::Get().CapsuleCastAll(position + m_tVrokRotation * m_CC_RootPos, top, m_CC_Radius,
                                               glm::vec3(0, 0, 1), m_CC_Distance, m_CapsuleHits, m_tFlags);
    if (m_CapsuleHits.empty()) {
        // Forgetting the old contacts lets the same collider trigger again when it is touched
        // later.
        m_LastCollider.clear();
        return;
    }
    m_NewCollider.clear();
    m_TrackCollision = false;
    CheckCollisions(m_CapsuleHits);
    // Colliders that were not hit this time drop out here, so they count as new on their next
    // contact.
    m_LastCollider = m_NewCollider;
}

void VrokController::CheckCollisions(const std::vector<engine::RaycastHit>& colliderList) {
    if (colliderList.empty()) return;
    // A full pass comes first so that m_TrackCollision is settled before any trigger handler runs
    // in the second pass.
    for (const engine::RaycastHit& hit : colliderList) {
        const engine::Collider* collider = hit.collider.Get();
        if (collider && collider->GetSceneObject().GetLayer() == static_cast<int>(GameController::GameLayers::Track)) {
            m_TrackCollision = true;
        }
    }
    for (const engine::RaycastHit& hit : colliderList) {
        engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        const uint64_t id = engine::HandleKey(collider->GetHandle());
        // A collider known from the previous pass is carried over silently. A new one is recorded
        // before its trigger fires, so a duplicate hit in the same list does not fire it twice.
        if (Contains(m_LastCollider, id)) {
            if (!Contains(m_NewCollider, id)) m_NewCollider.push_back(id);
        } else if (!Contains(m_NewCollider, id)) {
            m_NewCollider.push_back(id);
            OnTriggerEnterInternal(hit.collider);
        }
    }
}

void VrokController::UpdateCollisionRangeActivator() {
    engine::Transform* vrok = m_VrokTransform.Get();
    if (!vrok) return;
    m_RaycastOffset1 = vrok->GetPosition() + m_tVrokRotation * glm::vec3(0, 0, kActivatorLead);
    // With the player's plain rotation, the sphere of radius 0.5 moves from 1 to 2 metres ahead
    // and so covers 0.5 to 2.5 metres. No earlier hits are remembered, so an object still in range
    // gets the message on every call.
    engine::PhysicsWorld::Get().SphereCastAll(m_RaycastOffset1, kActivatorRadius, vrok->Forward(), kActivatorSweep,
                                              m_ActivatorHits, kRangeActivatorMask);
    for (const engine::RaycastHit& hit : m_ActivatorHits) {
        engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        engine::SceneObject& object = collider->GetSceneObject();
        if (!object.SendMessage("OnTriggerEnter")) {
            engine::Log::Error("OnTriggerEnter has no receiver on {}", object.GetName());
        }
    }
}

// Uses the standing offset even while ducking and applies no rotation. At z 10 with offset 0,
// radius 0.3 and cast distance 0.2, the front lies at 10.5.
glm::vec3 VrokController::GetVrokCollisionFront() const {
    return {m_InterpolatedLanePosition.x + m_CC_StandPos.x, m_InterpolatedLanePosition.y + m_CC_StandPos.y,
            m_InterpolatedLanePosition.z + m_CC_StandPos.z + m_CC_Radius + m_CC_Distance};
}

}  // namespace game

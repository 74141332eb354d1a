/*
 * Enters a collectable into the pickup manager on enable and takes it out on disable, with its
 * pull state reset at each enable so that a reused object starts at rest. The pull itself is
 * driven from outside, one call per frame.
 */
#include "run/pickups/PickupBase.h"

#include "engine/math/Vectors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/pickups/CoinPickup.h"
#include "run/pickups/PickupManager.h"

namespace game {

DESCRIBE(PickupBase, engine::Component) {
    FIELD(m_BehaviourFlags);
    FIELD(m_Static);
    METHOD(RunValidation);
}

void PickupBase::RunValidation() {
    ValidationUtility::CheckMissingMeshes(GetSceneObject());
}

void PickupBase::OnCreated() {
    m_Transform = &GetTransform();
}

void PickupBase::OnEnabled() {
    m_AttractMagnet = false;
    m_AttractDoubleJump = false;
    m_Velocity = 0;
    // The authored m_Static stays untouched; the working copy is restored before registration.
    m_InternalStatic = m_Static;
    if (PickupManager* manager = PickupManager::Instance().Get()) manager->CollectionRegisterPickup(*this);
}

void PickupBase::OnDisabled() {
    if (PickupManager* manager = PickupManager::Instance().Get()) manager->CollectionReleasePickup(*this);
}

void PickupBase::Attract(const glm::vec3& position, float strength) {
    engine::Transform& transform = GetTransform();
    const float delta = engine::Time::Delta();
    m_tDirection = engine::Vectors::Normalized(position - transform.GetPosition());
    // Speed builds up across calls: with strength 50 and 0.02 s frames it gains 1 m/s per frame,
    // so the first steps are 0.02 m, then 0.04 m.
    m_Velocity += delta * strength;
    transform.SetPosition(transform.GetPosition() + m_tDirection * m_Velocity * delta);
}

}  // namespace game

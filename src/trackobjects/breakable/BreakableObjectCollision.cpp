#include "trackobjects/breakable/BreakableObjectCollision.h"

#include <stdexcept>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "track/system/TrackSystemHelper.h"

namespace game {

DESCRIBE(BreakableObjectCollision, TrackObjectCollision) {}

namespace {

constexpr int kObstacleLayer = 11;

}  // namespace

void BreakableObjectCollision::OnCreated() {
    TrackObjectCollision::OnCreated();
    // TODO(player): subscribe OnChildContact to the collision and trigger events of every CollisionEventListener
    // among the children (inactive ones included), and set m_HasContactListeners when there is one.
}

void BreakableObjectCollision::OnChildContact() {
    OnBreakableCollision.Raise(*this);
}

void BreakableObjectCollision::RunValidation() {
    TrackObjectCollision::RunValidation();
    ValidateHasCollision();
    ValidateCollisionSetup();
}

void BreakableObjectCollision::ValidateHasCollision() const {
    std::vector<engine::Collider*> found;
    GetSceneObject().GetComponentsInChildren(found, true);
    if (found.empty()) {
        throw std::runtime_error("No Colliders BreakableObjectCollision " +
                                 TrackSystemHelper::TryGetTemplatePath(&GetSceneObject()));
    }
    for (const engine::Collider* collider : found) {
        const engine::SceneObject& object = collider->GetSceneObject();
        const bool obstacleTag = object.GetTag() == "Obstacle" || object.GetTag() == "ObstacleNoKill";
        if (obstacleTag && object.GetLayer() == kObstacleLayer) return;
    }
    throw std::runtime_error(
        "Expected at least one collider with tag:Obstacle or ObstacleNoKill and game layer:Obstacle");
}

void BreakableObjectCollision::ValidateCollisionSetup() const {
    ValidateHasCollision();
    const bool ownCollider = GetSceneObject().FindComponent<engine::Collider>() != nullptr;
    if (!ownCollider && !m_HasContactListeners) {
        throw std::runtime_error(
            "No CollisionEventListener's on child colliders to pass collision message to BreakableObjectCollision " +
            TrackSystemHelper::TryGetTemplatePath(&GetSceneObject()));
    }
}

}  // namespace game

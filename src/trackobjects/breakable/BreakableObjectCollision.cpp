/*
 * Gathers the contacts reported by listeners on a breakable object and its children into one
 * event, OnBreakableCollision. OnCreated subscribes to each listener it finds, and collisions and
 * triggers alike end in OnChildContact. Validation throws at the first setup error and depends on
 * the listener flag that OnCreated records.
 */
#include "trackobjects/breakable/BreakableObjectCollision.h"

#include <stdexcept>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "run/player/CollisionEventListener.h"
#include "track/system/TrackSystemHelper.h"

namespace game {

DESCRIBE(BreakableObjectCollision, TrackObjectCollision) {}

namespace {

constexpr int kObstacleLayer = 11;

}  // namespace

void BreakableObjectCollision::OnCreated() {
    TrackObjectCollision::OnCreated();
    std::vector<CollisionEventListener*> listeners;
    GetSceneObject().GetComponentsInChildren(listeners, true);
    // The flag and the subscriptions reflect this moment: a listener added later is neither heard
    // nor counted.
    m_HasContactListeners = !listeners.empty();
    const engine::Ref<BreakableObjectCollision> self(this);
    for (CollisionEventListener* listener : listeners) {
        listener->CollisionEnter().Add([self](const engine::Collision&) {
            if (BreakableObjectCollision* owner = self.Get()) owner->OnChildContact();
        });
        listener->TriggerEnter().Add([self](engine::Ref<engine::Collider>) {
            if (BreakableObjectCollision* owner = self.Get()) owner->OnChildContact();
        });
    }
}

void BreakableObjectCollision::OnChildContact() {
    // Contacts are not merged, so one hit that touches two child colliders can raise the event
    // twice.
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
        // Tag and layer must match on the same object, and one such collider is enough. An
        // Obstacle tag on one child and the right layer on another do not add up to a match.
        if (obstacleTag && object.GetLayer() == kObstacleLayer) return;
    }
    throw std::runtime_error(
        "Expected at least one collider with tag:Obstacle or ObstacleNoKill and game layer:Obstacle");
}

void BreakableObjectCollision::ValidateCollisionSetup() const {
    ValidateHasCollision();
    // A collider on this object needs no listener. When the colliders sit only on children, at
    // least one listener must have been found, or their contacts would never reach OnChildContact.
    const bool ownCollider = GetSceneObject().FindComponent<engine::Collider>() != nullptr;
    if (!ownCollider && !m_HasContactListeners) {
        throw std::runtime_error(
            "No CollisionEventListener's on child colliders to pass collision message to BreakableObjectCollision " +
            TrackSystemHelper::TryGetTemplatePath(&GetSceneObject()));
    }
}

}  // namespace game

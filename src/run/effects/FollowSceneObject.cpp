/*
 * Holds the object at a set distance from a focus point above the target, turned towards that
 * point.
 */
#include "run/effects/FollowSceneObject.h"

#include "engine/math/Quaternions.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(FollowSceneObject, engine::Component) {
    FIELD(followSceneObject);
    FIELD(distance);
    FIELD(height);
    METHOD(SetInitialPositionAndOrientation);
}

void FollowSceneObject::OnFrame() {
    const engine::Transform* target = followSceneObject.Get();
    if (!target) return;
    const glm::vec3 focus = target->GetLocalPosition() + glm::vec3(0, height, 0);
    // Local positions are compared directly, so both objects need the same parent space. The
    // current direction is kept and just the distance corrected: with the focus at (0, 1, 0),
    // distance 2 and the object at (0, 1, 4), it moves to (0, 1, 2).
    const glm::vec3 away = GetTransform().GetLocalPosition() - focus;
    // Normalising a zero vector gives zero: standing on the focus, the object stays on it.
    const float length = glm::length(away);
    const glm::vec3 direction = length > 0 ? away / length : glm::vec3(0);
    GetTransform().SetLocalPosition(focus + direction * distance);
    GetTransform().SetLocalRotation(engine::Quaternions::LookRotation(-direction));
}

void FollowSceneObject::SetInitialPositionAndOrientation() {
    const engine::Transform* target = followSceneObject.Get();
    if (!target) return;
    GetTransform().SetLocalRotation(target->GetLocalRotation());
    // This is the place OnFrame would hold for a positive distance, so the next frame only turns
    // the object.
    GetTransform().SetLocalPosition(target->GetLocalPosition() + target->Forward() * distance +
                                    glm::vec3(0, height, 0));
}

}  // namespace game

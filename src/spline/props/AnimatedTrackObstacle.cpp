/*
 * Trigger callbacks start and reset an Animation found on the same object, ignoring colliders that
 * fail the player test and doing nothing when there is no Animation.
 */
#include "spline/props/AnimatedTrackObstacle.h"

#include "engine/animation/Animation.h"
#include "engine/scene/SceneObject.h"
#include "spline/props/PropNames.h"

namespace game {

DESCRIBE(AnimatedTrackObstacle, engine::Component) {}

void AnimatedTrackObstacle::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    if (!PropNames::IsPlayer(other)) return;
    if (auto* animation = GetSceneObject().FindComponent<engine::Animation>())
        animation->Play(PropNames::kBaseStackClip);
}

void AnimatedTrackObstacle::OnTriggerExit(engine::Ref<engine::Collider> other) {
    if (!PropNames::IsPlayer(other)) return;
    auto* animation = GetSceneObject().FindComponent<engine::Animation>();
    if (!animation) return;
    // The rest pose: the default clip's first frame, written once.
    animation->Stop();
    // When Play returns false the rewind and sample are skipped, and the pose stays as Stop left
    // it.
    if (animation->Play()) {
        animation->Rewind();
        animation->Sample();
        animation->Stop();
    }
}

}  // namespace game

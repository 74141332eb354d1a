/*
 * Swaps the target's animation when a collider enters, without looking at which collider it is.
 */
#include "run/animation/AnimationTrigger.h"

#include "engine/animation/Animation.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(AnimationTrigger, engine::Component) {
    FIELD(target);
    FIELD(triggerAnim);
    FIELD(defaultAnim);
    FIELD(fadeLength);
}

void AnimationTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    engine::Animation* animation = target.Get();
    // Entering again while `triggerAnim` plays neither restarts the fade nor queues `defaultAnim`
    // again.
    if (!animation || animation->IsPlaying(triggerAnim)) return;
    animation->CrossFade(triggerAnim, fadeLength);
    animation->PlayQueued(defaultAnim);
}

}  // namespace game

/*
 * Puts the animations found below this object into their starting pose and leaves them stopped.
 */
#include "run/animation/ResetAnimations.h"

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(ResetAnimations, engine::Component) {
    METHOD(DoReset);
}

void ResetAnimations::DoReset() {
    std::vector<engine::Animation*> animations;
    GetSceneObject().GetComponentsInChildren(animations);
    for (engine::Animation* animation : animations) {
        animation->Rewind();
        animation->Play();
        // Sampling applies the rewound pose at once, so it has to come before Stop.
        animation->Sample();
        animation->Stop();
    }
}

}  // namespace game

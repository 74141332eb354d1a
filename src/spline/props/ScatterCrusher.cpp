/*
 * Collects the animations once on creation, then starts or stops all of them as colliders enter
 * and leave. No tag is tested, so the player is not the only thing that sets them off.
 */
#include "spline/props/ScatterCrusher.h"

#include "engine/scene/SceneObject.h"
#include "spline/props/PropNames.h"

namespace game {

DESCRIBE(ScatterCrusher, engine::Component) {}

void ScatterCrusher::OnCreated() {
    std::vector<engine::Animation*> found;
    GetSceneObject().GetComponentsInChildren(found, true);
    m_Animations.assign(found.begin(), found.end());
}

void ScatterCrusher::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    for (const auto& animation : m_Animations) {
        // An animation that no longer exists yields null and is skipped.
        if (engine::Animation* live = animation.Get()) {
            live->Play(PropNames::kBaseStackClip);
            live->Sample();
        }
    }
}

void ScatterCrusher::OnTriggerExit(engine::Ref<engine::Collider> other) {
    for (const auto& animation : m_Animations) {
        if (engine::Animation* live = animation.Get()) live->Stop();
    }
}

}  // namespace game

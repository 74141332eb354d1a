/*
 * Gathers the animations under the parent object, then plays the snap clip on the first one when
 * the trigger is entered and puts that one back to its starting pose when the object leaves the
 * pool.
 */
#include "run/effects/BeartrapEffect.h"

#include "engine/animation/Animation.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(BeartrapEffect, engine::Component) {}

void BeartrapEffect::OnCreated() {
    engine::SceneObject* parent = GetSceneObject().GetParent();
    if (!parent) return;
    std::vector<engine::Animation*> found;
    parent->GetComponentsInChildren(found, true);
    for (engine::Animation* animation : found) m_Animations.emplace_back(animation);
}

void BeartrapEffect::OnTakenFromPool() {
    if (m_Animations.empty() || !m_Animations.front()) return;
    engine::Animation& animation = *m_Animations.front();
    animation.Rewind();
    if (animation.Play()) {
        // Sampling between Play and Stop applies the rewound pose without letting the clip run on.
        animation.Sample();
        animation.Stop();
    }
}

void BeartrapEffect::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    if (!m_Animations.empty() && m_Animations.front()) m_Animations.front()->Play(kSnapClip);
}

}  // namespace game

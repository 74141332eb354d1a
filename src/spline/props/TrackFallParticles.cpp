/*
 * lTriggerSwitch links the two callbacks: a player's entry clears it and plays the listed particle
 * systems with those below them, and a player's exit sets it again.
 */
#include "spline/props/TrackFallParticles.h"

#include "engine/scene/SceneObject.h"
#include "spline/props/PropNames.h"

namespace game {

DESCRIBE(TrackFallParticles, engine::Component) {
    FIELD(trackParticles);
    FIELD(lTriggerSwitch);
}

void TrackFallParticles::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    if (!lTriggerSwitch || !PropNames::IsPlayer(other)) return;
    lTriggerSwitch = false;
    std::vector<engine::ParticleSystem*> systems;
    for (const auto& entry : trackParticles) {
        engine::ParticleSystem* particles = entry.Get();
        if (!particles) continue;
        // The scratch list is shared by all entries, so it is emptied before each search.
        systems.clear();
        particles->GetSceneObject().GetComponentsInChildren(systems);
        for (engine::ParticleSystem* system : systems) system->Play(false);
    }
}

void TrackFallParticles::OnTriggerExit(engine::Ref<engine::Collider> other) {
    if (PropNames::IsPlayer(other)) lTriggerSwitch = true;
}

}  // namespace game

/*
 * Collects the particle systems once at creation and steps them by hand each frame with unscaled
 * time.
 */
#include "run/effects/UnscaledTimeParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(UnscaledTimeParticles, engine::Component) {
    FIELD(speed);
}

void UnscaledTimeParticles::OnCreated() {
    std::vector<engine::ParticleSystem*> found;
    // A system added below the object later is not picked up.
    GetSceneObject().GetComponentsInChildren(found, true);
    for (engine::ParticleSystem* system : found) m_Systems.emplace_back(system);
}

void UnscaledTimeParticles::OnFrame() {
    // At speed 2 a frame of 0.016 s moves the particles on by 0.032 s.
    const float step = engine::Time::UnscaledDelta() * speed;
    for (const engine::Ref<engine::ParticleSystem>& system : m_Systems) {
        if (system) system->Simulate(step, true, false);
    }
}

}  // namespace game

/*
 * Enabling starts a task that polls the particle system and, once it has died out, switches off
 * the parent, or its own object if none is set.
 */
#include "run/effects/ParticleAutoDestruct.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(ParticleAutoDestruct, engine::Component) {
    FIELD(m_Parent);
}

void ParticleAutoDestruct::OnEnabled() {
    StartTask(CheckIfAlive(), "CheckIfAlive");
}

engine::Task ParticleAutoDestruct::CheckIfAlive() {
    const engine::Ref<engine::ParticleSystem> system = GetSceneObject().GetComponent<engine::ParticleSystem>();
    if (!system) co_return;
    while (true) {
        co_yield engine::WaitSeconds(kCheckInterval);
        // The handle is tested again because the system may go away during the wait; the parent
        // then stays on.
        if (!system || system->IsAlive(true)) continue;
        engine::SceneObject* parent = m_Parent ? m_Parent.Get() : &GetSceneObject();
        parent->SetActive(false);
        co_return;
    }
}

}  // namespace game

/*
 * Gathers the meshes under the parent and the particle systems under its explosion child. Entering
 * the trigger plays the first system and hides the first mesh, and leaving the pool shows that
 * mesh again.
 */
#include "run/effects/DynamiteExplosionEffect.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(DynamiteExplosionEffect, engine::Component) {
    FIELD(m_ExplosionName);
}

void DynamiteExplosionEffect::OnCreated() {
    engine::SceneObject* parent = GetSceneObject().GetParent();
    if (!parent) return;
    std::vector<engine::MeshRenderer*> meshes;
    parent->GetComponentsInChildren(meshes, true);
    for (engine::MeshRenderer* mesh : meshes) m_Meshes.emplace_back(mesh);
    for (engine::SceneObject* child : parent->GetChildren()) {
        if (child->GetName() != m_ExplosionName) continue;
        std::vector<engine::ParticleSystem*> systems;
        child->GetComponentsInChildren(systems, true);
        // A child with the right name but no particle systems is passed over, so a later child of
        // the same name can still supply them; the first that has some ends the search.
        if (systems.empty()) continue;
        for (engine::ParticleSystem* system : systems) m_Explosion.emplace_back(system);
        break;
    }
}

void DynamiteExplosionEffect::OnTakenFromPool() {
    if (!m_Meshes.empty() && m_Meshes.front()) m_Meshes.front()->SetEnabled(true);
}

void DynamiteExplosionEffect::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    if (!m_Explosion.empty() && m_Explosion.front()) m_Explosion.front()->Play();
    if (!m_Meshes.empty() && m_Meshes.front()) m_Meshes.front()->SetEnabled(false);
}

}  // namespace game

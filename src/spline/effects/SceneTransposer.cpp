/*
 * Checks the focus object's local offset each frame and, once it reaches the limit, shifts the
 * root's direct children by its negative. Deeper objects ride along with their parents, but
 * world-space particles do not, so those are moved one by one through a buffer that must have been
 * sized at start.
 */
#include "spline/effects/SceneTransposer.h"

#include <span>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(SceneTransposer, engine::Component) {
    FIELD(focusObject);
    FIELD(gameSceneRoot);
    FIELD(relocationDistance);
}

void SceneTransposer::OnStarted() {
    m_WorldSpaceParticles.resize(kMaxRelocatedParticles);
}

void SceneTransposer::OnFrame() {
    engine::Transform* focus = focusObject.Get();
    if (!focus || !gameSceneRoot) return;
    const glm::vec3 offset = focus->GetLocalPosition();
    if (glm::length(offset) >= relocationDistance) Relocate(-offset);
}

void SceneTransposer::Relocate(const glm::vec3& delta) {
    for (engine::SceneObject* child : gameSceneRoot->GetSceneObject().GetChildren()) {
        // The body's target is read before the transform moves; read afterwards, it would contain
        // the shift twice.
        if (auto* body = child->FindComponent<engine::Rigidbody>())
            body->MovePosition(child->GetTransform().GetPosition() + delta);
        engine::Transform& transform = child->GetTransform();
        transform.SetLocalPosition(transform.GetLocalPosition() + delta);
        MoveParticles(*child, delta);
    }
}

void SceneTransposer::MoveParticles(engine::SceneObject& object, const glm::vec3& delta) {
    for (const auto& component : object.GetComponents()) {
        auto* system = dynamic_cast<engine::ParticleSystem*>(component.get());
        if (!system || system->GetSimulationSpace() != engine::ParticleSimulationSpace::World) continue;
        const int count = system->GetParticles(m_WorldSpaceParticles);
        engine::Log::Info("Particle relocation count: {}", count);
        for (int i = 0; i < count; ++i) m_WorldSpaceParticles[static_cast<size_t>(i)].position += delta;
        // Only the first `count` entries go back, since the rest of the shared buffer may hold
        // particles of another system.
        system->SetParticles(std::span(m_WorldSpaceParticles).first(static_cast<size_t>(count)));
    }
    // Transforms are left alone at this depth, as the moved parent already carries them.
    for (engine::SceneObject* child : object.GetChildren()) MoveParticles(*child, delta);
}

}  // namespace game

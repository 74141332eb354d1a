#include "spline/effects/SceneTransposer.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(SceneTransposer, engine::Component) {
    FIELD(focusObject);
    FIELD(gameSceneRoot);
    FIELD(relocationDistance);
}

void SceneTransposer::OnFrame() {
    engine::Transform* focus = focusObject.Get();
    if (!focus || !gameSceneRoot) return;
    const glm::vec3 offset = focus->GetLocalPosition();
    if (glm::length(offset) >= relocationDistance) Relocate(-offset);
}

void SceneTransposer::Relocate(const glm::vec3& delta) {
    for (engine::SceneObject* child : gameSceneRoot->GetSceneObject().GetChildren()) {
        if (auto* body = child->FindComponent<engine::Rigidbody>())
            body->MovePosition(child->GetTransform().GetPosition() + delta);
        engine::Transform& transform = child->GetTransform();
        transform.SetLocalPosition(transform.GetLocalPosition() + delta);
        // TODO(particles): shift the live particles of every world-space system in the child's subtree by
        // delta, through one buffer of kMaxRelocatedParticles made at start, logging
        // "Particle relocation count: " with the number read.
    }
}

}  // namespace game

/*
 * Undoes a switch-off from inside the disable callback, after ruling out the cases where the
 * object or its world is going away.
 */
#include "core/debug/DisableError.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {

DESCRIBE(DisableError, engine::Component) {}

void DisableError::OnDisabled() {
    engine::SceneObject& object = GetSceneObject();
    if (object.IsBeingDestroyed() || object.IsDestroyPending()) return;
    const engine::World* world = engine::World::Current();
    if (!world || world->IsTearingDown() || world->IsQuitting()) return;
    object.SetActive(true);
}

}  // namespace game

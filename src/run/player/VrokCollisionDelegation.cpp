/*
 * Hands each trigger contact to the current VrokController instance, looked up at the moment of
 * contact, and drops the contact when there is no such instance.
 */
#include "run/player/VrokCollisionDelegation.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(VrokCollisionDelegation, engine::Component) {}

void VrokCollisionDelegation::OnStarted() {
    m_SceneObject = engine::Ref<engine::SceneObject>(&GetSceneObject());
}

void VrokCollisionDelegation::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    if (VrokController* player = VrokController::Instance().Get()) player->OnTriggerEnterInternal(other);
}

}  // namespace game

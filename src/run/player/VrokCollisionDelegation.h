#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

/// On a trigger collider of the player's model: passes what enters it to the player controller.
class VrokCollisionDelegation final : public engine::Component {
    DESCRIBED(VrokCollisionDelegation);

public:
    void OnStarted() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

    engine::Ref<engine::SceneObject> m_SceneObject;
};

}  // namespace game

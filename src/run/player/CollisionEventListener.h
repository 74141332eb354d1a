#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace game {

/// Raises the trigger contacts of its object as an event, for owners that sit above their colliders.
class CollisionEventListener final : public engine::Component {
    DESCRIBED(CollisionEventListener);

public:
    using TriggerEvent = engine::Event<engine::Ref<engine::Collider>>;

    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

    TriggerEvent& TriggerEnter() { return m_TriggerEnter; }

private:
    TriggerEvent m_TriggerEnter;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

/// Raises the contacts of its object, solid and trigger, as events, for owners that sit above their colliders.
class CollisionEventListener final : public engine::Component {
    DESCRIBED(CollisionEventListener);

public:
    using CollisionEvent = engine::Event<const engine::Collision&>;
    using TriggerEvent = engine::Event<engine::Ref<engine::Collider>>;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

    CollisionEvent& CollisionEnter() { return m_CollisionEnter; }
    TriggerEvent& TriggerEnter() { return m_TriggerEnter; }

private:
    CollisionEvent m_CollisionEnter;
    TriggerEvent m_TriggerEnter;
};

}  // namespace game

/*
 * Turns the engine's collision and trigger callbacks into events: each callback raises its own
 * event with the argument it received, and stores nothing.
 */
#include "run/player/CollisionEventListener.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(CollisionEventListener, engine::Component) {}

void CollisionEventListener::OnCollisionEnter(const engine::Collision& collision) {
    m_CollisionEnter.Raise(collision);
}

void CollisionEventListener::OnTriggerEnter(engine::Ref<engine::Collider> other) {
    m_TriggerEnter.Raise(other);
}

}  // namespace game

#pragma once
#include "engine/scene/Event.h"
#include "trackobjects/base/TrackObjectCollision.h"

namespace game {

/// A breakable's collision template. Its colliders sit on children that pass their contacts up; any contact
/// with any of them breaks the object, whatever touched it.
class BreakableObjectCollision : public TrackObjectCollision {
    DESCRIBED(BreakableObjectCollision);

public:
    using BreakableCollision = engine::Event<BreakableObjectCollision&>;
    BreakableCollision OnBreakableCollision;

    void OnCreated() override;
    /// A child collider was touched (a physics contact or the player's trigger message).
    void OnChildContact();

    void RunValidation() override;
    /// At least one collider, and one of them an obstacle on the obstacle layer.
    void ValidateHasCollision() const;
    /// The colliders can pass their contacts up.
    void ValidateCollisionSetup() const;

private:
    bool m_HasContactListeners = false;
};

}  // namespace game

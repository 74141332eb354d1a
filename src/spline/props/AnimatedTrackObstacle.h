#pragma once
#include "engine/scene/Component.h"

namespace game {

/// An obstacle that plays its "Base Stack" clip while the player is in its trigger and snaps back to its rest
/// pose when the player leaves.
class AnimatedTrackObstacle final : public engine::Component {
    DESCRIBED(AnimatedTrackObstacle);

public:
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Keeps its object at a distance from a target, above its place by `height`, looking at it.
class FollowSceneObject final : public engine::Component {
    DESCRIBED(FollowSceneObject);

public:
    void OnFrame() override;
    /// Starts out in front of the target, turned as it is.
    void SetInitialPositionAndOrientation();

    engine::Ref<engine::Transform> followSceneObject;
    float distance = 0;  // metres
    float height = 1;    // metres
};

}  // namespace game

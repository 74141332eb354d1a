#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Varies a piece of scenery once: a random heading and a random height.
class MountainTallCentreStartRotation final : public engine::Component {
    DESCRIBED(MountainTallCentreStartRotation);

public:
    static constexpr float kMinHeight = 0.6f;  // of the authored height

    void OnCreated() override;
};

}  // namespace game

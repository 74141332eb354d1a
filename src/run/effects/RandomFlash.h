#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Shows its target for a moment at random intervals.
class RandomFlash final : public engine::Component {
    DESCRIBED(RandomFlash);

public:
    void OnEnabled() override;
    void OnFrame() override;

    float minTime = 1;      // seconds
    float maxTime = 3;      // seconds
    float duration = 0.1f;  // seconds shown
    engine::Ref<engine::SceneObject> target;

private:
    float m_Countdown = 0;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Animation;
}

namespace game {

/// On a trigger: something entering it fades `target` to `triggerAnim`, then back to `defaultAnim`.
class AnimationTrigger final : public engine::Component {
    DESCRIBED(AnimationTrigger);

public:
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

    engine::Ref<engine::Animation> target;
    std::string triggerAnim;
    std::string defaultAnim;
    float fadeLength = 1;  // seconds
};

}  // namespace game

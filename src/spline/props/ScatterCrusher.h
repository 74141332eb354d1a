#pragma once
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

/// Scenery that reacts to a touch: every animation of the object and below plays its "Base Stack" clip while
/// something is in the trigger, and stops when it leaves.
class ScatterCrusher final : public engine::Component {
    DESCRIBED(ScatterCrusher);

public:
    void OnCreated() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

private:
    std::vector<engine::Ref<engine::Animation>> m_Animations;
};

}  // namespace game

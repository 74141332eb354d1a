#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class AnimateUVs;

/// Names the parts of the front-end intro model (a carpet) that the wardrobe animates.
class IntroModelController final : public engine::Component {
    DESCRIBED(IntroModelController);

public:
    /// The carpet's UV scroller.
    engine::Ref<AnimateUVs> carpetAnimator() const { return m_CarpetAnimator; }
    /// Where a second figure rides the carpet.
    engine::Ref<engine::Transform> DorikCarpetPosition() const { return m_DorikCarpetPosition; }

    engine::Ref<AnimateUVs> m_CarpetAnimator;
    engine::Ref<engine::Transform> m_DorikCarpetPosition;
};

}  // namespace game

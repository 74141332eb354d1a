#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Rests every animation below it on its first frame whenever it is enabled.
class ResetAnimations final : public engine::Component {
    DESCRIBED(ResetAnimations);

public:
    void OnEnabled() override { DoReset(); }
    void DoReset();
};

}  // namespace game

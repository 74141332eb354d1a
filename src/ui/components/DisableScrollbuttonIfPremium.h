#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Before its first frame, switches off its object's collider and drag-scroll behaviour, so the item can no
/// longer be dragged or tapped through them.
class DisableScrollbuttonIfPremium final : public engine::Component {
    DESCRIBED(DisableScrollbuttonIfPremium);

public:
    void OnStarted() override;
};

}  // namespace game

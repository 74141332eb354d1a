#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Switches the device back key off while its object is active.
class PurchaseTutorialBackBlocker final : public engine::Component {
    DESCRIBED(PurchaseTutorialBackBlocker);

public:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace game

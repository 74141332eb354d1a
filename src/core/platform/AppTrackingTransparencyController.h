#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Stands where another platform asks for tracking consent; there is nothing to ask here.
class AppTrackingTransparencyController final : public engine::Component {
    DESCRIBED(AppTrackingTransparencyController);
};

}  // namespace game

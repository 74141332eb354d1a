#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace game {

/// Unscaled time for code that runs while the game's time is stopped.
class RealTime final : public engine::Component {
    DESCRIBED(RealTime);

public:
    /// Unscaled seconds since start-up.
    static float time() { return engine::Time::UnscaledNow(); }
    /// The last frame's unscaled length in seconds.
    static float deltaTime() { return engine::Time::UnscaledDelta(); }
};

}  // namespace game

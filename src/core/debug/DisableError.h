#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Keeps its object active while the game plays: switching the object off switches it straight back on.
class DisableError final : public engine::Component {
    DESCRIBED(DisableError);

public:
    /// Reactivates the object, unless it is going away with its own destruction or the world's.
    void OnDisabled() override;
};

}  // namespace game

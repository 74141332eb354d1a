#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Switches `m_Parent` off once its particle system, children included, has nothing left alive.
class ParticleAutoDestruct final : public engine::Component {
    DESCRIBED(ParticleAutoDestruct);

public:
    /// Seconds between checks.
    static constexpr float kCheckInterval = 0.5f;

    void OnEnabled() override;

    engine::Ref<engine::SceneObject> m_Parent;

private:
    engine::Task CheckIfAlive();
};

}  // namespace game

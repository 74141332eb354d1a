#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Runs the particle systems below it on real time, so they keep moving while the game is paused.
class UnscaledTimeParticles final : public engine::Component {
    DESCRIBED(UnscaledTimeParticles);

public:
    void OnCreated() override;
    void OnFrame() override;

    float speed = 1;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> m_Systems;
};

}  // namespace game

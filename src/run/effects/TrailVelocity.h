#pragma once
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Keeps the board's trail with the player's skateboard and gives its particles the player's speed.
class TrailVelocity final : public engine::Component {
    DESCRIBED(TrailVelocity);

public:
    void OnCreated() override;
    void OnFrameEnd() override;

    /// Follow the skateboard.
    bool m_Parient = false;
    /// Set the start speed.
    bool m_UpdateVelocity = false;
    float m_Offset = 0;  // metres per second added to the player's speed

private:
    engine::Ref<engine::ParticleSystem> m_Particles;
};

}  // namespace game

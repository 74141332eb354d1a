#pragma once
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

/// Particles that fall from the track when the player passes: they fire once each time the player enters the
/// trigger, and again only after the player has left it.
class TrackFallParticles final : public engine::Component {
    DESCRIBED(TrackFallParticles);

public:
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

    std::vector<engine::Ref<engine::ParticleSystem>> trackParticles;
    bool lTriggerSwitch = true;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Stops its particle system once no camera sees it any more.
class EndParticles final : public engine::Component {
    DESCRIBED(EndParticles);

public:
    void OnFrameEnd() override;
};

}  // namespace game

#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Shows its children, and the games-service sprites in place of the default ones, while a player is logged in
/// to the achievements service.
class SocialAPITest final : public engine::Component {
    DESCRIBED(SocialAPITest);

public:
    void OnEnabled() override;
};

}  // namespace game

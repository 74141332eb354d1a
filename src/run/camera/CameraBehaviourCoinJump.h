#pragma once
#include "run/camera/CameraBehaviourFollow.h"

namespace game {

/// The follow view that rises and falls with the coin-jump power's arc.
class CameraBehaviourCoinJump final : public CameraBehaviourFollow {
    DESCRIBED(CameraBehaviourCoinJump);

public:
    void InternalUpdate() override;

    /// Progress of the power (0 to 1) to a fraction of the player's coin-jump height.
    engine::AnimationCurve m_CoinJumpCameraArc;
};

}  // namespace game

#include "run/camera/CameraBehaviourCoinJump.h"

#include "engine/reflect/Describe.h"
#include "run/camera/CameraPlayerView.h"

namespace game {

DESCRIBE(CameraBehaviourCoinJump, CameraBehaviourFollow) { FIELD(m_CoinJumpCameraArc); }

void CameraBehaviourCoinJump::InternalUpdate() {
    CameraBehaviourFollow::InternalUpdate();
    // TODO(run): t = (max time - time left) / max time of PickupManager::GetActivePickupHandler(ePickups
    // CoinJump), while one is active; 1 without one.
    const float t = 1;
    position.y = height + m_CoinJumpCameraArc.Evaluate(t) * Player().coinJumpHeight;
}

}  // namespace game

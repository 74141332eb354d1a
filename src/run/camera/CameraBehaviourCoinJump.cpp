/*
 * Runs the normal follow update, then replaces the camera's height with one taken from the
 * coin-jump arc.
 */
#include "run/camera/CameraBehaviourCoinJump.h"

#include "engine/reflect/Describe.h"
#include "run/camera/CameraPlayerView.h"
#include "run/pickups/PickupManager.h"

namespace game {

DESCRIBE(CameraBehaviourCoinJump, CameraBehaviourFollow) {
    FIELD(m_CoinJumpCameraArc);
}

void CameraBehaviourCoinJump::InternalUpdate() {
    CameraBehaviourFollow::InternalUpdate();
    float t = 1;
    const PickupManager* pickups = PickupManager::Instance().Get();
    const std::shared_ptr<PickupManager::PickupHandler> jump =
        pickups ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
    // A power of no length counts as complete rather than dividing by zero.
    if (jump && jump->Duration() > 0) t = (jump->Duration() - jump->TimeLeft()) / jump->Duration();
    // Overwrites the follow height, including any vertical shake. With 4 s left of 10, t is 0.6;
    // without an active power it stays 1, the arc's end.
    position.y = height + m_CoinJumpCameraArc.Evaluate(t) * Player().coinJumpHeight;
}

}  // namespace game

#include "run/camera/CameraPlayerView.h"

namespace game {

CameraPlayerView CameraPlayerView::Read(const CameraPlayerView& fallback) {
    // TODO(run): from VrokController::Instance() when there is one: InterpolatedLaneOrientation(),
    // InterpolatedLanePosition(), FloorPosition(), m_VrokTransform's world position, m_CoinJumpHeight and
    // DistanceUnscaled().
    return fallback;
}

}  // namespace game

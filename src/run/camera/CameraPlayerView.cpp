/*
 * Copies the player's interpolated lane pose, floor, model position and distances into one plain
 * value, so that its readers need not touch the player.
 */
#include "run/camera/CameraPlayerView.h"

#include "engine/scene/Transform.h"
#include "run/player/VrokController.h"

namespace game {

CameraPlayerView CameraPlayerView::Read(const CameraPlayerView& fallback) {
    const VrokController* player = VrokController::Instance().Get();
    if (!player) return fallback;
    CameraPlayerView view;
    view.laneOrientation = player->InterpolatedLaneOrientation();
    view.lanePosition = player->InterpolatedLanePosition();
    view.floorPosition = player->FloorPosition();
    const engine::Transform* model = player->m_VrokTransform.Get();
    // Without a model the lane position stands in, so the view stays near the player.
    view.modelPosition = model ? model->GetPosition() : player->InterpolatedLanePosition();
    view.coinJumpHeight = player->m_CoinJumpHeight;
    view.distanceUnscaled = player->DistanceUnscaled();
    return view;
}

}  // namespace game

/*
 * Follows from behind at an anchor blended between the player's floor point and model point. The
 * lane's pitch and yaw set both the setback and the view direction. The shared shake is not
 * applied.
 */
#include "run/camera/CameraBehaviourFollowSkateboard.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "run/camera/CameraPlayerView.h"

namespace game {

DESCRIBE(CameraBehaviourFollowSkateboard, CameraBehaviour) {
    FIELD(height);
    FIELD(distance);
    FIELD(pitch);
    FIELD(m_MovementPercent);
}

void CameraBehaviourFollowSkateboard::InternalUpdate() {
    using engine::Quaternions::Euler;
    const CameraPlayerView& player = Player();
    m_tEuler = engine::Quaternions::ToEuler(player.laneOrientation);
    m_tDelta = Euler(m_tEuler.x, m_tEuler.y, 0) * engine::Vectors::kForward;
    const float d = distance * AspectScale();
    m_tPositionOffset = glm::vec3(0, height, 0) - m_tDelta * d;
    const glm::vec3 onFloor = player.floorPosition + m_tPositionOffset;
    const glm::vec3 onModel = player.modelPosition + m_tPositionOffset;
    // Both ends carry the same offset, so only the anchor moves: with the model 2 above the floor,
    // 0.25 raises the camera by 0.5. The clamp keeps it from passing either end.
    position = onFloor + (onModel - onFloor) * engine::Mathf::Clamp01(m_MovementPercent);
    // Uses the lane's yaw alone, so the view does not turn toward the model.
    rotation = Euler(pitch - m_tEuler.x, m_tEuler.y, 0);
}

void CameraBehaviourFollowSkateboard::Reset() {
    CameraBehaviour::Reset();
    if (const engine::Transform* focus = Focus()) {
        rotation = focus->GetLocalRotation() * engine::Quaternions::Euler(pitch, 0, 0);
        position = glm::vec3(0);
    }
}

void CameraBehaviourFollowSkateboard::BeginUse() {
    CameraBehaviour::BeginUse();
}

}  // namespace game

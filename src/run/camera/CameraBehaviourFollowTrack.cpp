/*
 * Places the camera ahead of the player's lane position and lets the behaviour's own transform
 * work out the rotation toward the model. The transform is therefore written during
 * InternalUpdate, before the usual copy of the pose.
 */
#include "run/camera/CameraBehaviourFollowTrack.h"

#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "run/camera/CameraPlayerView.h"

namespace game {

DESCRIBE(CameraBehaviourFollowTrack, CameraBehaviour) {
    FIELD(m_Height);
    FIELD(m_Distance);
    FIELD(m_YRoataionOffset);
}

void CameraBehaviourFollowTrack::InternalUpdate() {
    const CameraPlayerView& player = Player();
    m_tLaneOrientation = engine::Quaternions::ToEuler(player.laneOrientation);
    m_tDelta = engine::Quaternions::Euler(m_tLaneOrientation.x, m_tLaneOrientation.y + m_YRoataionOffset, 0) *
               engine::Vectors::kBack;
    // Subtracting the backward vector puts the camera in front; m_YRoataionOffset swings that
    // point around the lane position.
    m_tVector3 = player.lanePosition + glm::vec3(0, m_Height, 0) - m_tDelta * m_Distance;
    position = m_tVector3;
    engine::Transform& own = GetTransform();
    // The position must be set before LookAt, since the direction to the model is measured from
    // it.
    own.SetPosition(m_tVector3);
    own.LookAt(player.modelPosition);
    rotation = own.GetRotation();
}

void CameraBehaviourFollowTrack::Reset() {
    CameraBehaviour::Reset();
    if (Focus()) {
        rotation = engine::Quaternions::kIdentity;
        position = glm::vec3(0);
    }
}

void CameraBehaviourFollowTrack::BeginUse() {
    CameraBehaviour::BeginUse();
}

}  // namespace game

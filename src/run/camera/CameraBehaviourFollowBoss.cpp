/*
 * Places the camera ahead of the player and turns it round to look back. Each update derives the
 * pose afresh from the lane orientation and the floor position. The shared shake is not applied
 * here, so starting one leaves this view's pose unchanged.
 */
#include "run/camera/CameraBehaviourFollowBoss.h"

#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "run/camera/CameraPlayerView.h"

namespace game {

DESCRIBE(CameraBehaviourFollowBoss, CameraBehaviour) {
    FIELD(xOffset);
    FIELD(yOffset);
    FIELD(zOffset);
    FIELD(distance);
    FIELD(pitch);
    FIELD(roll);
    FIELD(m_YRoataionOffset);
    FIELD(m_SwitchLanes);
}

void CameraBehaviourFollowBoss::InternalUpdate() {
    using engine::Quaternions::Euler;
    const CameraPlayerView& player = Player();
    m_tLaneOrientation = engine::Quaternions::ToEuler(player.laneOrientation);
    const float lanePitch = m_tLaneOrientation.x;
    const float laneYaw = m_tLaneOrientation.y;
    m_tDelta = Euler(lanePitch, laneYaw, 0) * engine::Vectors::kBack;
    // The 180 degrees turn the view against the running direction.
    rotation = Euler(pitch - lanePitch, laneYaw + 180 + m_YRoataionOffset, roll);
    m_tScrtchVector = glm::vec3(xOffset, yOffset, zOffset);
    // m_tDelta points backward, so subtracting it moves the camera forward: a distance of 4 on an
    // unturned lane puts it 4 ahead, plus the offsets. The turn below then rotates offset and
    // distance together about the player.
    m_tVector3 = m_tScrtchVector - m_tDelta * distance;
    // With m_SwitchLanes the offset itself gives the turn; which turn that variant wants is still open.
    const glm::quat turn = m_SwitchLanes ? Euler(m_tScrtchVector) : Euler(0, m_YRoataionOffset, 0);
    position = player.floorPosition + turn * m_tVector3;
}

void CameraBehaviourFollowBoss::Reset() {
    CameraBehaviour::Reset();
    if (const engine::Transform* focus = Focus()) {
        rotation = focus->GetLocalRotation() * engine::Quaternions::Euler(pitch, 0, 0);
        position = glm::vec3(0);
    }
}

void CameraBehaviourFollowBoss::BeginUse() {
    CameraBehaviour::BeginUse();
}

}  // namespace game

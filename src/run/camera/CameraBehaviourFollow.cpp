/*
 * Builds the follow pose from the player's lane orientation and floor position, then adds the
 * shared shake. FollowPose assigns position and rotation anew on each call, which lets DoShake add
 * its offset afterwards without drift. It also switches the culling overdraw according to how far
 * the player is from the centre.
 */
#include "run/camera/CameraBehaviourFollow.h"

#include <cmath>

#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "run/camera/CameraController.h"
#include "run/camera/CameraCullController.h"

namespace game {

DESCRIBE(CameraBehaviourFollow, CameraBehaviour) {
    FIELD(height);
    FIELD(distance);
    FIELD(pitch);
    FIELD(m_YRoataionOffset);
    FIELD(m_FocusOffset);
    FIELD(m_StaticHeight);
    FIELD(m_LaneRotationCurve);
    FIELD(m_LaneRotation);
    FIELD(m_LaneDistanceCurve);
}

namespace {
/// Metres from the track's centre beyond which culling widens.
constexpr float kOverdrawOffset = 5;
}  // namespace

void CameraBehaviourFollow::FollowPose() {
    using engine::Quaternions::Euler;
    const CameraPlayerView& player = Player();
    m_tLaneOrientation = engine::Quaternions::ToEuler(player.laneOrientation);
    const float lanePitch = m_tLaneOrientation.x;
    const float laneYaw = m_tLaneOrientation.y;
    m_tDelta = Euler(lanePitch, laneYaw + m_YRoataionOffset, 0) * engine::Vectors::kForward;

    const float x = player.floorPosition.x;
    if (CameraCullController* cull = CameraCullController::Instance().Get()) {
        cull->EnableOverdraw(x < -kOverdrawOffset || x > kOverdrawOffset);
    }
    const float lean = m_LaneRotationCurve.Evaluate(std::fabs(x)) * m_LaneRotation;
    // The curve sees only the distance from the centre, so the sign is put back here: at x = -2, a
    // curve value of 0.5 and m_LaneRotation of 10 turn the yaw by -5 degrees.
    const float yaw = laneYaw + m_YRoataionOffset + (x < 0 ? -lean : lean);
    rotation = Euler(pitch - lanePitch, yaw, 0);

    const float d = distance * AspectScale();
    // The static variant hangs on the lane position, so neither the side curve nor the focus
    // offset applies.
    if (m_StaticHeight) {
        position = player.lanePosition + glm::vec3(0, height, 0) - m_tDelta * d;
        return;
    }
    m_tVector3 = player.floorPosition + glm::vec3(0, height, 0);
    const float side = m_LaneDistanceCurve.Evaluate(std::fabs(x));
    // Replaces the player's x before the setback is taken off: at x = -2 and a curve value of 1.5,
    // the camera's base x is -1.5.
    m_tVector3.x = x < 0 ? -side : side;
    m_tVector3 -= m_tDelta * d;
    m_tVector3 += Euler(lanePitch, laneYaw, 0) * engine::Vectors::kForward * m_FocusOffset;
    position = m_tVector3;
}

void CameraBehaviourFollow::InternalUpdate() {
    FollowPose();
    DoShake(false);
}

void CameraBehaviourFollow::Reset() {
    CameraBehaviour::Reset();
    if (const engine::Transform* focus = Focus()) {
        rotation = focus->GetLocalRotation() * engine::Quaternions::Euler(pitch, 0, 0);
        position = glm::vec3(0);
    }
}

void CameraBehaviourFollow::BeginUse() {
    CameraBehaviour::BeginUse();
}

}  // namespace game

#pragma once
#include "run/camera/CameraBehaviour.h"

namespace game {

/// Behind and above the player, looking along the lane; leans and slides out toward the side the player runs on.
class CameraBehaviourFollow : public CameraBehaviour {
    DESCRIBED(CameraBehaviourFollow);

public:
    void InternalUpdate() override;
    void Reset() override;
    void BeginUse() override;

    float height = 1;    // metres
    float distance = 3;  // metres, times the controller's aspect scale
    float pitch = 0;     // degrees
    float m_YRoataionOffset = 0;
    float m_FocusOffset = 0;  // metres ahead along the lane
    bool m_StaticHeight = false;
    /// Lateral offset to yaw factor.
    engine::AnimationCurve m_LaneRotationCurve;
    float m_LaneRotation = 0;  // degrees
    /// Lateral offset of the player to lateral offset of the camera.
    engine::AnimationCurve m_LaneDistanceCurve;

protected:
    /// The follow pose, before the shake.
    void FollowPose();

    glm::vec3 m_tVector3{0};
    glm::vec3 m_tDelta{0};
    glm::vec3 m_tLaneOrientation{0};
};

}  // namespace game

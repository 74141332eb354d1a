#pragma once
#include "run/camera/CameraBehaviour.h"

namespace game {

/// Ahead of the player, looking back at it along the track.
class CameraBehaviourFollowBoss final : public CameraBehaviour {
    DESCRIBED(CameraBehaviourFollowBoss);

public:
    void InternalUpdate() override;
    void Reset() override;
    void BeginUse() override;

    float xOffset = 0;
    float yOffset = 0;
    float zOffset = 0;
    float distance = 0;  // metres ahead
    float pitch = 0;     // degrees
    float roll = 0;      // degrees
    float m_YRoataionOffset = 0;
    bool m_SwitchLanes = false;

private:
    glm::vec3 m_tVector3{0};
    glm::vec3 m_tDelta{0};
    glm::vec3 m_tLaneOrientation{0};
    glm::vec3 m_tScrtchVector{0};
};

}  // namespace game

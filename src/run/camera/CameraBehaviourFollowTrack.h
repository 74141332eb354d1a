#pragma once
#include "run/camera/CameraBehaviour.h"

namespace game {

/// Ahead of the player's lane, turned to look at the model.
class CameraBehaviourFollowTrack final : public CameraBehaviour {
    DESCRIBED(CameraBehaviourFollowTrack);

public:
    void InternalUpdate() override;
    void Reset() override;
    void BeginUse() override;

    float m_Height = 1;    // metres
    float m_Distance = 3;  // metres
    float m_YRoataionOffset = 0;

private:
    glm::vec3 m_tVector3{0};
    glm::vec3 m_tDelta{0};
    glm::vec3 m_tLaneOrientation{0};
};

}  // namespace game

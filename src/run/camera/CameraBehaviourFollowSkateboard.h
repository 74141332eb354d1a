#pragma once
#include "run/camera/CameraBehaviour.h"

namespace game {

/// Behind the player on the board: between the floor and the model, by `m_MovementPercent`.
class CameraBehaviourFollowSkateboard final : public CameraBehaviour {
    DESCRIBED(CameraBehaviourFollowSkateboard);

public:
    void InternalUpdate() override;
    void Reset() override;
    void BeginUse() override;

    float height = 1;    // metres
    float distance = 3;  // metres, times the controller's aspect scale
    float pitch = 0;     // degrees
    /// 0 follows the floor, 1 the model.
    float m_MovementPercent = 0;

private:
    glm::vec3 m_tPositionOffset{0};
    glm::vec3 m_tDelta{0};
    glm::vec3 m_tEuler{0};
};

}  // namespace game

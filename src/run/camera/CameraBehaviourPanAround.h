#pragma once
#include "run/camera/CameraBehaviour.h"

namespace game {

/// Circles the controller's focus at a height, looking at a point above it.
class CameraBehaviourPanAround final : public CameraBehaviour {
    DESCRIBED(CameraBehaviourPanAround);

public:
    void InternalUpdate() override;
    void Reset() override;
    void BeginUse() override;

    float m_Speed = 1;     // degrees per second
    float m_Height = 1;    // metres
    float m_Distance = 3;  // metres
    float m_StartAngle = 0;
    float m_CarHeight = 1;  // metres above the focus that the camera looks at
    float angle = 0;        // degrees

private:
    glm::vec3 m_HeightVector{0};
    glm::vec3 m_CarHeightVector{0};
    glm::vec3 m_OffestVector{0};
    float ml_Rad = 0;
};

}  // namespace game

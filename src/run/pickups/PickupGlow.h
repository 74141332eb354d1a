#pragma once
#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldStatic.h"

namespace game {

/// Turns a pickup toward the camera and spins and pulses its glow, the child "Glowy_1".
class PickupGlow final : public engine::Component {
    DESCRIBED(PickupGlow);

public:
    void OnStarted() override;
    void OnEnabled() override;
    void OnFrame() override;

    engine::AnimationCurve m_ScaleCurve;  ///< glow scale over seconds
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::Transform> m_TransformGlow1;
    /// The main camera, found once for every glow.
    static inline engine::WorldStatic<engine::Ref<engine::Transform>> m_Camera;
    float m_Spin1 = 0;   // degrees
    float m_Spin2 = 60;  // degrees
    float m_Time = 0;    // seconds

private:
    static inline glm::vec3 m_Rotation{0};
};

}  // namespace game

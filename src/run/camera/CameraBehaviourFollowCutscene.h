#pragma once
#include "run/camera/CameraBehaviour.h"

namespace game {

/// Sits on a marker (the menus' and cutscenes' camera points) and glides to a new one on request, in real time.
class CameraBehaviourFollowCutscene final : public CameraBehaviour {
    DESCRIBED(CameraBehaviourFollowCutscene);

public:
    void InternalUpdate() override;
    void Reset() override;

    /// Moves to `marker` plus `offset` over `time` real seconds; at once for 0.01 s or less or when there is no
    /// current marker. Nothing for no marker.
    void NewCameraPositon(engine::Transform* marker, const glm::vec3& offset, float time);

    engine::Ref<engine::Transform> m_CameraTransform;
    float m_CameraMovementSpeed = 1;
    /// Progress of a move (0 to 1) to blend.
    engine::AnimationCurve m_Tween;
    glm::vec3 m_Offset{0};
    engine::Ref<engine::Transform> m_NewCameraTransform;
    float m_NewCameraTime = 0;       // real seconds left of the move
    float m_NewCameraTimeDelta = 0;  // 1 / the move's length
    glm::vec3 m_NewOffset{0};
};

}  // namespace game

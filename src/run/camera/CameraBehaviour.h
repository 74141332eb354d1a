#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class CameraController;
struct CameraPlayerView;
class VrokWorldBendController;

/// One way of placing the camera. Each frame the controller asks the behaviours in use for a pose (`position`,
/// `rotation` and `fieldOfView`, in the rig's local space), blends them, and lets each add its share of the
/// world bend's sway. A behaviour may shake.
class CameraBehaviour : public engine::Component {
    DESCRIBED(CameraBehaviour);

public:
    /// Computes `position` and `rotation` for this frame.
    virtual void InternalUpdate() {}
    /// Copies the pose to the behaviour's own transform, which the controller blends from.
    virtual void InterpolateUpdateResults();
    virtual void Reset();
    virtual void BeginUse();
    virtual void EndUse();

    /// Adds this behaviour's bend sway, by `weight`, to the sizes that the controller cleared this frame. The sway
    /// clocks run only while the behaviour is fully in charge.
    void UpdateWorldBend(VrokWorldBendController& bend, float weight);
    /// Hands the camera back to `returnBehaviour`, with a transition.
    void ApplyReturnBehaviour();

    /// Whether a shake is running.
    bool CamersShake() const { return m_ShakeAmount > 0; }
    /// Starts a shake of `m_ShakeFade` seconds; false still restarts the clock but leaves the shake off.
    void CamersShake(bool shake);

    CameraController* controller() const;
    void controller(CameraController* owner);
    engine::Transform* transform() const;

    float fieldOfView = 60;    // degrees
    float transitionTime = 1;  // seconds
    engine::Ref<CameraBehaviour> returnBehaviour;
    engine::AnimationCurve m_Shake;
    glm::vec3 m_ShakeAmplify{0};
    glm::vec3 m_TimeAmplify{0};  // curve time per second, per axis
    float m_ShakeFade = 1;       // seconds
    engine::AnimationCurve XAxisBendCurve;
    float XAxisBendDuration = 0;  // seconds
    float XAxisBendMax = 0;
    float XAxisBendMin = 0;
    float _xBendTimer = 0;
    engine::AnimationCurve YAxisBendCurve;
    float YAxisBendDuration = 0;
    float YAxisBendMax = 0;
    float YAxisBendMin = 0;
    float _yBendTimer = 0;
    glm::vec3 m_ShakeTime{0};
    glm::vec3 m_ShakePos{0};
    bool m_UseShake = false;
    float m_ShakeAmount = 0;  // seconds left; below 1 also the fade factor

    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool inUse = false;

protected:
    /// The player through the controller; a still one without a controller.
    const CameraPlayerView& Player() const;
    /// The controller's, or 1 without one.
    float AspectScale() const;
    /// The controller's focus transform, or none.
    engine::Transform* Focus() const;
    /// Advances the shake (unless paused) and adds it to `position`; it fades out over its last second.
    void DoShake(bool pause);

private:
    engine::Ref<CameraController> m_Controller;
    engine::Ref<engine::Transform> m_Transform;
};

}  // namespace game

#pragma once
#include "run/camera/CameraBehaviourFollow.h"

namespace game {

/// The follow view with a one-off jolt that fades out, then hands back to its return behaviour.
class CameraBehaviourFollowShake final : public CameraBehaviourFollow {
    DESCRIBED(CameraBehaviourFollowShake);

public:
    void InternalUpdate() override;
    void BeginUse() override;

    glm::vec3 shakeIntensity{0};  // metres per axis
    float shakeDuration = 0;      // seconds
    /// The share of the duration at full strength; the rest fades linearly.
    float shakeFullIntensityFraction = 0;
    float time = 0;  // seconds into the jolt
};

}  // namespace game

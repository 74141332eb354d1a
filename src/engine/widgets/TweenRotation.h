#pragma once
#include "engine/widgets/Tween.h"

namespace engine {

/// Turns its object between two local rotations given as Euler angles in degrees.
class TweenRotation final : public Tween {
    DESCRIBED(TweenRotation);

public:
    static TweenRotation& Begin(SceneObject& object, float duration, const glm::vec3& eulerDegrees);

    glm::vec3 from{0};
    glm::vec3 to{0};
    /// Takes the short way round between the two rotations instead of blending the angles.
    bool quaternionLerp = false;

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
};

}  // namespace engine

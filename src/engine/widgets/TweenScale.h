/*
 * Declares a tween whose ends are local scales, both 1 until set. Begin and the two SetTo-style
 * overrides fill them from the transform, and OnUpdate writes the blend back through SetValue.
 */
#pragma once
#include "engine/widgets/Tween.h"

namespace engine {

/// Scales its object between two local scales.
class TweenScale final : public Tween {
    DESCRIBED(TweenScale);

public:
    static TweenScale& Begin(SceneObject& object, float duration, const glm::vec3& scale);

    glm::vec3 from{1};
    glm::vec3 to{1};

    glm::vec3 GetValue() const;
    void SetValue(const glm::vec3& value);
    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
};

}  // namespace engine

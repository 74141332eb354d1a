#pragma once
#include "engine/widgets/Tween.h"

namespace engine {

/// Tints the widget on its object, or the first one below it.
class TweenColor final : public Tween {
    DESCRIBED(TweenColor);

public:
    static TweenColor& Begin(SceneObject& object, float duration, const glm::vec4& colour);

    glm::vec4 from{1};
    glm::vec4 to{1};

    glm::vec4 GetValue() const;
    void SetValue(const glm::vec4& value);
    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
};

}  // namespace engine

#pragma once
#include "engine/widgets/Tween.h"

namespace engine {

/// Moves its object between two positions (local unless in world space).
class TweenPosition final : public Tween {
    DESCRIBED(TweenPosition);

public:
    /// Starts a tween on `object` from where it stands to `position` (local).
    static TweenPosition& Begin(SceneObject& object, float duration, const glm::vec3& position,
                                bool worldSpace = false);

    glm::vec3 from{0};
    glm::vec3 to{0};
    bool worldSpace = false;

    glm::vec3 GetValue() const;
    void SetValue(const glm::vec3& value);
    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
};

}  // namespace engine

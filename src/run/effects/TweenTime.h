#pragma once
#include "engine/widgets/Tween.h"

namespace game {

/// Drives the time scale from one value to another: the resume countdown brings the game back to speed with it.
class TweenTime final : public engine::Tween {
    DESCRIBED(TweenTime);

public:
    /// Starts a tween on `object` from the current time scale to `scale` over `duration` seconds.
    static TweenTime& Begin(engine::SceneObject& object, float duration, float scale);

    float GetValue() const;
    void SetValue(float value);
    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }

    float from = 1;
    float to = 1;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace game

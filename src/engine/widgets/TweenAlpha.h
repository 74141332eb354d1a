#pragma once
#include "engine/widgets/Tween.h"

namespace engine {

/// Fades the rectangle (widget or panel) on its object, or the first one below it.
class TweenAlpha final : public Tween {
    DESCRIBED(TweenAlpha);

public:
    static TweenAlpha& Begin(SceneObject& object, float duration, float alpha);

    float from = 1;
    float to = 1;

    float GetValue() const;
    void SetValue(float value);
    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
};

}  // namespace engine

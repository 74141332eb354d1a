/*
 * Fades the alpha of one rectangle. Begin aims the tween from the alpha in force to the given one,
 * and each update writes the blend through the same target lookup that reads it.
 */
#include "engine/widgets/TweenAlpha.h"

#include "engine/widgets/WidgetRect.h"

namespace engine {

DESCRIBE(TweenAlpha, Tween) {
    FIELD(from);
    FIELD(to);
}

namespace {
WidgetRect* Target(const SceneObject& object) {
    if (auto* rect = object.FindComponent<WidgetRect>()) return rect;
    return object.FindComponentInChildren<WidgetRect>(true);
}
}  // namespace

TweenAlpha& TweenAlpha::Begin(SceneObject& object, float duration, float alpha) {
    TweenAlpha& tween = Prepare<TweenAlpha>(object, duration);
    return Aim(tween, tween.GetValue(), alpha);
}

float TweenAlpha::GetValue() const {
    const WidgetRect* rect = Target(GetSceneObject());
    // With no rectangle to read, a full alpha of 1 stands in, while SetValue then does nothing.
    return rect ? rect->GetAlpha() : 1.0f;
}

void TweenAlpha::SetValue(float value) {
    if (WidgetRect* rect = Target(GetSceneObject())) rect->SetAlpha(value);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

}  // namespace engine

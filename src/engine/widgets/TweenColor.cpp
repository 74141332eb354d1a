/*
 * Tints one widget. Begin aims the tween from the widget's present colour, and each update blends
 * from and to and writes the result back to the widget found by the same lookup.
 */
#include "engine/widgets/TweenColor.h"

#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE(TweenColor, Tween) {
    FIELD(from);
    FIELD(to);
}

namespace {
Widget* Target(const SceneObject& object) {
    if (auto* widget = object.FindComponent<Widget>()) return widget;
    return object.FindComponentInChildren<Widget>(true);
}
}  // namespace

TweenColor& TweenColor::Begin(SceneObject& object, float duration, const glm::vec4& colour) {
    TweenColor& tween = Prepare<TweenColor>(object, duration);
    return Aim(tween, tween.GetValue(), colour);
}

glm::vec4 TweenColor::GetValue() const {
    const Widget* widget = Target(GetSceneObject());
    return widget ? widget->GetColour() : glm::vec4(1);
}

void TweenColor::SetValue(const glm::vec4& value) {
    if (Widget* widget = Target(GetSceneObject())) widget->SetColour(value);
}

void TweenColor::OnUpdate(float factor, bool) {
    // All four channels blend alike, alpha included: 0.2 to 0.6 at factor 0.25 gives 0.3.
    SetValue(from + (to - from) * factor);
}

}  // namespace engine

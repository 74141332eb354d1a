/*
 * Blends an object's local scale. Begin takes the present scale as the start, and each update
 * writes the weighted sum of from and to, so factor 0 gives from and 1 gives to.
 */
#include "engine/widgets/TweenScale.h"

#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE(TweenScale, Tween) {
    FIELD(from);
    FIELD(to);
}

TweenScale& TweenScale::Begin(SceneObject& object, float duration, const glm::vec3& scale) {
    TweenScale& tween = Prepare<TweenScale>(object, duration);
    return Aim(tween, tween.GetValue(), scale);
}

glm::vec3 TweenScale::GetValue() const {
    return GetTransform().GetLocalScale();
}

void TweenScale::SetValue(const glm::vec3& value) {
    GetTransform().SetLocalScale(value);
}

void TweenScale::OnUpdate(float factor, bool) {
    SetValue(from * (1 - factor) + to * factor);
}

}  // namespace engine

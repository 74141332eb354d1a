/*
 * Moves an object by blending two positions, read and written in the same space, world or local,
 * as worldSpace selects.
 */
#include "engine/widgets/TweenPosition.h"

#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE(TweenPosition, Tween) {
    FIELD(from);
    FIELD(to);
    FIELD(worldSpace);
}

TweenPosition& TweenPosition::Begin(SceneObject& object, float duration, const glm::vec3& position, bool worldSpace) {
    TweenPosition& tween = Prepare<TweenPosition>(object, duration);
    // Must come before GetValue below, which reads this flag; set later, the start could be taken
    // in the wrong space.
    tween.worldSpace = worldSpace;
    return Aim(tween, tween.GetValue(), position);
}

glm::vec3 TweenPosition::GetValue() const {
    return worldSpace ? GetTransform().GetPosition() : GetTransform().GetLocalPosition();
}

void TweenPosition::SetValue(const glm::vec3& value) {
    if (worldSpace) {
        GetTransform().SetPosition(value);
    } else {
        GetTransform().SetLocalPosition(value);
    }
}

void TweenPosition::OnUpdate(float factor, bool) {
    SetValue(from * (1 - factor) + to * factor);
}

}  // namespace engine

/*
 * Turns an object between two Euler rotations, blending either the angles or the quaternions. The
 * current rotation is read back through ToEuler, so a tween that starts from it begins with angles
 * from 0 up to 360.
 */
#include "engine/widgets/TweenRotation.h"

#include <glm/gtx/euler_angles.hpp>

#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE(TweenRotation, Tween) {
    FIELD(from);
    FIELD(to);
    FIELD(quaternionLerp);
}

namespace {
// The engine's Euler order: Z first, then X, then Y.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(const glm::quat& rotation) {
    float x = 0;
    float y = 0;
    float z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    // The extracted angles can be negative, and this lifts them by a full turn, so -90 becomes
    // 270. Blending angles from there to 0 passes 135 halfway and turns 270 degrees, where slerp
    // would turn only 90.
    auto wrap = [](float degrees) { return degrees < 0 ? degrees + 360 : degrees; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}
}  // namespace

TweenRotation& TweenRotation::Begin(SceneObject& object, float duration, const glm::vec3& eulerDegrees) {
    TweenRotation& tween = Prepare<TweenRotation>(object, duration);
    return Aim(tween, ToEuler(tween.GetTransform().GetLocalRotation()), eulerDegrees);
}

void TweenRotation::SetStartToCurrentValue() {
    from = ToEuler(GetTransform().GetLocalRotation());
}

void TweenRotation::SetEndToCurrentValue() {
    to = ToEuler(GetTransform().GetLocalRotation());
}

void TweenRotation::OnUpdate(float factor, bool) {
    const glm::quat rotation = quaternionLerp ? glm::slerp(FromEuler(from), FromEuler(to), factor)
                                              : FromEuler(from * (1 - factor) + to * factor);
    GetTransform().SetLocalRotation(rotation);
}

}  // namespace engine

/*
 * Turns the player's distance from the placement into the popper's pose in the spline's frame. The
 * distance overload chooses easing and shake by which side of the placement the player is on,
 * builds an offset along the direction, and passes it to the offset overload. That one adds the
 * authored offsets and, if asked, the pipe bend; shake is applied last, on the finished pose.
 */
#include "trackobjects/sidepopper/SidePopperData.h"

#include <glm/geometric.hpp>

#include "core/validation/ValidationException.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(SidePopperData, TrackObjectData) {
    FIELD(direction);
    FIELD(startDistance);
    FIELD(overrunDistance);
    FIELD(speedFactor);
    FIELD(carriages);
    FIELD(animEasingIn);
    FIELD(animEasingOut);
    FIELD(shakeIn);
    FIELD(shakeOut);
    FIELD(shakePositionAmplituteMax);
    FIELD(shakeRotationAmplituteMax);
}

// Linear and not clamped. With start 20, overrun 10 and speed 1, a distance of -20 gives 0, 0
// gives 2/3, 10 gives 1 and 20 gives 4/3.
float SidePopperData::GetAnimParam(float distanceFromVrok) const {
    const float span = startDistance + overrunDistance;
    if (span == 0) return 0;
    return 1.0f - (overrunDistance - speedFactor * distanceFromVrok) / span;
}

void SidePopperData::GetSidePopperSplineOffset(float distanceFromVrok, engine::Vector3& position,
                                               engine::Quaternion& rotation) const {
    const float span = startDistance + overrunDistance;
    float a = GetAnimParam(distanceFromVrok);
    float t = 0;
    const engine::AnimationCurve* shakeCurve = nullptr;
    if (distanceFromVrok < 0) {
        t = distanceFromVrok / startDistance + 1;
        // The curve's 0 to 1 is squeezed into the approach's share of the span: with 20 and 10, a
        // curve value of 0.5 gives 1/3. An empty curve keeps the linear value.
        if (animEasingIn.Length() > 0) a = animEasingIn.Evaluate(t) * startDistance / span;
        shakeCurve = &shakeIn;
    } else {
        t = distanceFromVrok / overrunDistance;
        if (animEasingOut.Length() > 0) {
            // The exit starts where the approach ends, at 2/3 for 20 and 10, and reaches 1 when
            // the curve does.
            a = startDistance / span + overrunDistance / span * animEasingOut.Evaluate(t);
        }
        shakeCurve = &shakeOut;
    }
    const float shake = shakeCurve->Length() > 0 ? shakeCurve->Evaluate(t) : 0.0f;
    // Converts progress to metres from the placement: for 20 and 10, progress 0 lies 20 before it,
    // 2/3 on it and 1 lies 10 beyond.
    const engine::Vector3 offset = a * direction * span - direction * startDistance;
    GetSidePopperSplineOffset(offset, position, rotation);
    if (shake > 0) {
        // Fresh random draws on each call, so while shaking, two calls with the same distance give
        // different poses.
        engine::Random& random = engine::Random::Global();
        position += random.InsideUnitSphere() * shake * shakePositionAmplituteMax;
        const engine::Vector3 wobble = random.InsideUnitSphere() * shake * shakeRotationAmplituteMax;
        rotation = engine::Quaternions::Euler(wobble) * rotation;
    }
}

void SidePopperData::GetSidePopperSplineOffset(const engine::Vector3& offset, engine::Vector3& position,
                                               engine::Quaternion& rotation) const {
    // A zero direction has no heading to look along, so it falls back to the identity rotation.
    const engine::Quaternion look =
        glm::length(direction) > 0 ? engine::Quaternions::LookRotation(direction) : engine::Quaternion(1, 0, 0, 0);
    const float x = offset.x + splineOffsetPos().x;
    const engine::Quaternion authored = engine::Quaternions::Euler(splineOffsetRot());
    if (!usePipeBend()) {
        position = engine::Vector3(x, offset.y + splineOffsetPos().y, offset.z);
        rotation = look * authored;
        return;
    }
    engine::Vector3 pipePosition;
    engine::Quaternion roll;
    // On a pipe the sideways distance selects the place on the bend, and height is then added in
    // the rolled frame instead of along the spline's own up axis.
    GetPipeOffset(x, pipePosition, roll);
    roll = roll * look;
    position = pipePosition + roll * engine::Vector3(0, offset.y + splineOffsetPos().y, 0);
    rotation = roll * authored;
}

void SidePopperData::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) {
    for (const ModelCollisionPaths& carriage : carriages) {
        if (!carriage.model.empty()) AddAssetRequirement(counts, carriage.model, 1);
        if (!carriage.collision.empty()) AddAssetRequirement(counts, carriage.collision, 1);
    }
}

void SidePopperData::MirrorAboutSpline() {
    TrackObjectData::MirrorAboutSpline();
    // Start and end offsets derive from the direction, so flipping x swaps the side the popper
    // comes from.
    direction.x = -direction.x;
}

void SidePopperData::RunValidation() {
    TrackObjectData::RunValidation();
    if (glm::length(direction) < 0.01f) {
        throw ValidationException("SidePopperData.Direction is not set! It must be non zero", &GetSceneObject());
    }
}

}  // namespace game

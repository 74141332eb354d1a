/*
 * Works out where a lane walker starts, where the player sets it off and how it is offset along
 * its way, so that both reach the object's position together. The distances derive from
 * `speedFactor` and `startDistance`, and the sign of the factor decides on which side of the
 * meeting point the walker starts. Pooling ranges, offsets and the drawn path build on those
 * distances.
 */
#include "trackobjects/lanewalker/LaneWalkerDataV2.h"

#include "core/curves/AnimationCurveExtensions.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Gizmos.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/walk/TrackSplineWalker.h"

namespace game {

DESCRIBE(LaneWalkerDataV2, TrackObjectData) {
    FIELD(speedFactor);
    FIELD(startDistance);
    FIELD(overrun);
    FIELD(hideWhenFinished);
    FIELD(hideBeforeStart);
    FIELD(splineOffsetCurveX);
    FIELD(splineOffsetCurveY);
}

// Simplifies to signedStart * (speedFactor - 1) / speedFactor. With -0.8 and 50 it is -50 * -1.8 /
// -0.8 = -112.5: the start lies 50 past the meeting point and the activator 62.5 before it, and
// while the player covers 62.5 the walker covers 0.8 * 62.5 = 50. The factor must not be 0, where
// the two terms cancel.
float LaneWalkerDataV2::CalculateActivatorOffsetFromStart(float speedFactor, float startDistance) {
    const float signedStart = speedFactor < 0 ? -startDistance : startDistance;
    return 1.0f / (1.0f / signedStart + 1.0f / ((speedFactor - 1.0f) * signedStart));
}

float LaneWalkerDataV2::CalculateActivatorOffsetFromStart() const {
    return CalculateActivatorOffsetFromStart(speedFactor, startDistance);
}

// Inverse of the calculation above: -112.5 / -1.8 - 112.5 = -50, the signed start distance.
float LaneWalkerDataV2::CalculateIntersectionOffsetFromStart(float activatorDistFromStart, float speedFactor) {
    return activatorDistFromStart / (speedFactor - 1.0f) + activatorDistFromStart;
}

float LaneWalkerDataV2::maxDistance() const {
    if (speedFactor < 0) return startDistance - CalculateActivatorOffsetFromStart() + overrun;
    return startDistance + overrun;
}

float LaneWalkerDataV2::poolingRangeMin() const {
    if (speedFactor < 0) return CalculateActivatorOffsetFromStart() - overrun;
    if (speedFactor < 1) return CalculateActivatorOffsetFromStart();
    return -startDistance;
}

// An oncoming walker starts beyond the object, so `startDistance` bounds this side and its overrun
// counts towards the minimum instead.
float LaneWalkerDataV2::poolingRangeMax() const {
    return speedFactor < 0 ? startDistance : overrun;
}

void LaneWalkerDataV2::GetLaneWalkerTotalSplineOffset(float distanceTravelled, engine::Vector3& position,
                                                      engine::Quaternion& rotation) const {
    // Negative before the meeting and 0 at it, so a curve key at time 0 applies where the player
    // is met.
    const float fromIntersection = distanceTravelled - startDistance;
    const engine::Quaternion authored = engine::Quaternions::Euler(splineOffsetRot());
    if (!usePipeBend()) {
        engine::Vector2 curve;
        engine::Quaternion heading;
        TrackSplineWalker::GetCurvePosRot(splineOffsetCurveX, splineOffsetCurveY, fromIntersection, maxDistance(),
                                          speedFactor > 0, curve, heading);
        position = engine::Vector3(splineOffsetPos().x + curve.x, splineOffsetPos().y + curve.y, 0);
        rotation = authored * heading;
        return;
    }
    engine::Vector3 pipePosition;
    engine::Quaternion roll;
    // On a bent pipe the sideways sum is the input to the bend, and the height is then added along
    // the rolled up axis. The curves do not turn the walker here, unlike in the flat case.
    GetPipeOffset(splineOffsetPos().x + splineOffsetCurveX.Evaluate(fromIntersection), pipePosition, roll);
    position = pipePosition +
               roll * engine::Vector3(0, splineOffsetPos().y + splineOffsetCurveY.Evaluate(fromIntersection), 0);
    rotation = roll * authored;
}

void LaneWalkerDataV2::GetTotalSplineOffset(engine::Vector3& position, engine::Quaternion& rotation) const {
    GetLaneWalkerTotalSplineOffset(0, position, rotation);
}

void LaneWalkerDataV2::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) {
    if (!modelTemplatePath().empty()) AddAssetRequirement(counts, modelTemplatePath(), kLaneWalkerAssetMultiplier);
    if (!collisionTemplatePath().empty()) {
        AddAssetRequirement(counts, collisionTemplatePath(), kLaneWalkerAssetMultiplier);
    }
}

void LaneWalkerDataV2::MirrorAboutSpline() {
    TrackObjectData::MirrorAboutSpline();
    // The height curve is left alone, since mirroring swaps the sides and not the heights.
    splineOffsetCurveX = AnimationCurveExtensions::MirrorY(splineOffsetCurveX);
}

void LaneWalkerDataV2::DrawGizmoSplineOffsetCurve(const IBakedSpline& spline, const glm::mat4& matrix) const {
    const float length = maxDistance();
    // Segments are about 0.3 long; a shorter path draws nothing, which also keeps `steps` from
    // being a zero divisor.
    const int steps = static_cast<int>(length / 0.3f);
    if (steps <= 0) return;
    const float along = speedFactor > 0 ? 1.0f : -1.0f;
    const auto pointAt = [&](float travelled) {
        // With the object at 100, start distance 50 and a negative factor, travelling 0 gives 150
        // and travelling 50 gives 100.
        const float distance = layerSplineDist() + travelled * along - startDistance * speedDirection();
        const float tf = spline.DistanceToTF(distance);
        engine::Vector3 offset;
        engine::Quaternion rotation;
        GetLaneWalkerTotalSplineOffset(travelled, offset, rotation);
        const engine::Vector3 local = spline.InterpolateFast(tf) + spline.GetOrientationFast(tf) * offset;
        return engine::Vector3(matrix * glm::vec4(local, 1));
    };
    engine::Vector3 previous = pointAt(0);
    for (int i = 1; i <= steps; ++i) {
        const engine::Vector3 next = pointAt(static_cast<float>(i) / static_cast<float>(steps) * length);
        engine::Gizmos::DrawLine(previous, next);
        previous = next;
    }
}

}  // namespace game

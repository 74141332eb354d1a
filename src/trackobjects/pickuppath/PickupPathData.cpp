/*
 * Computes how many pickups a path holds and where each one sits relative to its spline point.
 * Distances here are unscaled metres along the path; the track view applies the layer scale.
 */
#include "trackobjects/pickuppath/PickupPathData.h"

#include <cmath>

#include "core/curves/AnimationCurveExtensions.h"
#include "engine/math/Quaternions.h"
#include "trackobjects/base/RunReadings.h"

namespace game {

DESCRIBE(PickupPathData, TrackObjectData) {
    FIELD(splineOffsetCurveX);
    FIELD(splineOffsetCurveY);
    FIELD(skyPickup);
    FIELD(zoneLength);
    FIELD(spacing);
}

void PickupPathData::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) {
    // The default length of 10 and spacing of 4 give 2.5, so 3 models are requested.
    AddAssetRequirement(counts, modelTemplatePath(), static_cast<int32_t>(std::ceil(zoneLength / spacing)));
}

void PickupPathData::GetTotalSplineOffset(engine::Vector3& position, engine::Quaternion& rotation) const {
    position = engine::Vector3(0);
    rotation = engine::Quaternions::kIdentity;
}

void PickupPathData::MirrorAboutSpline() {
    TrackObjectData::MirrorAboutSpline();
    // Only the sideways curve is mirrored, since height is the same on either side of the spline.
    splineOffsetCurveX = AnimationCurveExtensions::MirrorY(splineOffsetCurveX);
}

void PickupPathData::GetPickupSplineOffset(float zoneDistance, engine::Vector3& position,
                                           engine::Quaternion& rotation) const {
    const float x = splineOffsetPos().x + splineOffsetCurveX.Evaluate(zoneDistance);
    const float y = splineOffsetPos().y + splineOffsetCurveY.Evaluate(zoneDistance);
    const float height = skyPickup ? RunReadings::SkyCoinsHeight() : RunReadings::PickupYOffset();
    const engine::Quaternion turn = engine::Quaternions::Euler(splineOffsetRot());
    if (usePipeBend()) {
        engine::Vector3 pipePosition;
        engine::Quaternion pipeRotation;
        GetPipeOffset(x, pipePosition, pipeRotation);
        // On a pipe the sideways offset goes into the bend, and the height is then added along the
        // bent frame's up axis instead of the spline's.
        position = pipePosition + pipeRotation * engine::Vector3(0, y + height, 0);
        rotation = pipeRotation * turn;
        return;
    }
    position = engine::Vector3(x, y + height, 0);
    rotation = turn;
}

int32_t PickupPathData::GetPickupCount(float length) const {
    // A length of 10 at spacing 4 gives 3 pickups, at 0, 4 and 8. Spacing must be above zero. A
    // negative length can give a negative count, which the track view clamps.
    return static_cast<int32_t>(length / spacing) + 1;
}

}  // namespace game

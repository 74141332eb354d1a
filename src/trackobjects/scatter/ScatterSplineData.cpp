/*
 * Describes a model repeated along a spline with random variation, and computes where each copy
 * stands. ScatterAlongSpline walks forward from a start distance, draws a scale, a turn and
 * offsets for each copy, and uses the turned bounds to space the copies. It fills arrays owned by
 * the caller. The layout follows from the fields, the spline and the state of the random
 * generator, so the number and order of draws are part of the result.
 */
#include "trackobjects/scatter/ScatterSplineData.h"

#include <algorithm>
#include <limits>

#include "core/geometry/Bounds_Rotate.h"
#include "core/geometry/Bounds_ToPoints.h"
#include "core/geometry/QuaternionExtenstions.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/reflect/BoundsFieldTraits.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/deform/DeformToSpline.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/base/TrackObjectTrackViewFactory.h"

namespace game {

DESCRIBE(ScatterSplineData, engine::Component) {
    FIELD_AS(m_SplineName, "_splineName");
    FIELD(splineOffsetPos);
    FIELD(modelPath);
    FIELD(modelBounds);
    FIELD_AS(m_ActiveConfigs, "_activeConfigs");
    FIELD_AS(m_ActiveQualityFlags, "_activeQualityFlags");
    FIELD_AS(m_Chance, "_chance");
    FIELD_AS(m_Indestructable, "_indestructable");
    FIELD_AS(m_SkyMode, "_skyMode");
    FIELD(objBoundsScale);
    FIELD(repeatLength);
    FIELD(repeatRange);
    FIELD(positionOffset);
    FIELD(positionRange);
    FIELD(rotationOffset);
    FIELD(rotationRange);
    FIELD(useNonUniformScale);
    FIELD(nonUniformScale);
    FIELD(nonUniformScaleRange);
    FIELD(uniformScale);
    FIELD(uniformScaleRange);
    FIELD(occludedByLayers);
    FIELD_AS(m_LayerSplineDist, "_layerSplineDist");
}

namespace {

float Draw(engine::Random& random) {
    return static_cast<float>(random.NextDouble());
}

}  // namespace

const std::string& ScatterSplineData::contiguousGroup() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return none;
}

float ScatterSplineData::poolingRangeMin() const {
    // The negated maximum is needed here: min() of a float type is its smallest positive normal
    // value, not its lowest.
    return -std::numeric_limits<float>::max();
}

float ScatterSplineData::poolingRangeMax() const {
    return std::numeric_limits<float>::max();
}

void ScatterSplineData::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) {
    TrackObjectData::AddAssetRequirement(counts, modelPath, 0);
}

std::string_view ScatterSplineData::ViewType() const {
    return TrackObjectTrackViewFactory::Instance().ViewTypeForData(*this);
}

// Only the centres of the sideways offsets change sign. positionRange spreads evenly to both sides
// of its centre and needs no mirroring.
void ScatterSplineData::MirrorAboutSpline() {
    splineOffsetPos.x = -splineOffsetPos.x;
    positionOffset.x = -positionOffset.x;
    rotationOffset =
        engine::Quaternions::ToEuler(QuaternionExtenstions::MirrorYZPlane(engine::Quaternions::Euler(rotationOffset)));
    std::string mirrored;
    if (TrackSystemHelper::TryMirrorAssetPath(modelPath, mirrored)) modelPath = mirrored;
}

std::shared_ptr<IBakedSpline> ScatterSplineData::GetOffsetSpline(const std::shared_ptr<IBakedSpline>& guide) const {
    // With no offset the guide itself is handed back and shared, not copied; a null guide passes
    // through as null.
    if (guide == nullptr || splineOffsetPos == engine::Vector2(0, 0)) return guide;
    return DeformToSpline::DeformSplineToSpline(*guide, guide->ControlPointCount(), guide->Granularity(),
                                                splineOffsetPos, 0, 1);
}

// Returns the number of copies written. The caller's four arrays need room for kMaxObjects entries
// each, as that is the only bound on the index.
int32_t ScatterSplineData::ScatterAlongSpline(engine::Vector3* positions, engine::Quaternion* rotations,
                                              engine::Vector3* scales, float* distances, const IBakedSpline& spline,
                                              float start, float length, engine::Random& random) const {
    const engine::Vector3 size = modelBounds.Size();
    // Bounds that are flat on any axis place nothing.
    if (size.x == 0 || size.y == 0 || size.z == 0) return 0;
    const float end = std::min(start + length, spline.Length());
    float d = start;
    int32_t count = 0;
    for (int32_t placed = 0; placed < kLoopBreakout; ++placed) {
        engine::Vector3 scale;
        if (useNonUniformScale) {
            // Drawn into locals because C++ does not fix the order in which arguments are
            // evaluated, and a changed order would change the layout.
            const float rx = Draw(random);
            const float ry = Draw(random);
            const float rz = Draw(random);
            scale = nonUniformScale + nonUniformScaleRange * (engine::Vector3(rx, ry, rz) - 0.5f);
        } else {
            // Subtracting 0.5 centres the spread: a scale of 1 with a range of 0.4 and a draw of
            // 0.75 gives 1.1.
            scale = engine::Vector3(uniformScale + uniformScaleRange * (Draw(random) - 0.5f));
        }
        const float ra = Draw(random);
        const float rb = Draw(random);
        const float rc = Draw(random);
        const float rd = Draw(random);
        const float re = Draw(random);
        const engine::Quaternion turn =
            engine::Quaternions::Euler(rotationOffset) * engine::Quaternions::Euler(rotationRange.x * (rc - 0.5f),
                                                                                    rotationRange.y * (rd - 0.5f),
                                                                                    rotationRange.z * (re - 0.5f));
        // objBoundsScale enters only the footprint, so it changes the spacing but not the scale
        // that is written out.
        const engine::Bounds footprint = Bounds_Rotate::Rotate(
            Bounds_ToPoints::Scale(modelBounds, scale * objBoundsScale, engine::Vector3(0)), turn, engine::Vector3(0));
        // A negative range counts as 0, yet the draw is still made, which keeps the random
        // sequence in step.
        d += std::max(0.0f, repeatRange) * Draw(random);

        const float extent = footprint.Size().z;
        // A footprint squashed flat along the track (a zero scale) has its origin at its start, not at 0/0.
        const float originShare = extent > 0 ? (0 - footprint.Min().z) / extent : 0.0f;
        // d marks the start of the footprint, while the model is placed by its origin. With d at
        // 10, an extent of 4 and a minimum z of -1, the share is 0.25 and the origin lies at 11.
        const float originDistance = d + extent * originShare;
        const float footprintEnd = d + extent;
        if (footprintEnd < 0) continue;
        // The test looks at where the footprint starts, so the last copy may reach past the end.
        if (d >= end || count >= kMaxObjects) return count;

        const float tf = spline.DistanceToTF(originDistance);
        const engine::Quaternion frame = spline.GetOrientationFast(tf);
        positions[count] =
            spline.Interpolate(tf) + frame * engine::Vector3(positionOffset.x + positionRange.x * (ra - 0.5f),
                                                             positionOffset.y + positionRange.y * (rb - 0.5f), 0);
        rotations[count] = frame * turn;
        scales[count] = scale;
        // Stored relative to start, not to the beginning of the spline.
        distances[count] = originDistance - start;
        ++count;
        // repeatLength is the gap between footprints, not between origins: a footprint from 10 to
        // 14 with a gap of 6 lets the next start at 20, plus its random share of repeatRange.
        d = footprintEnd + repeatLength;
    }
    // Reached when the pass limit runs out before the end of the stretch; the copies placed so far
    // are still returned.
    engine::Log::Error("[TrackBuilder] ScatterSplineData While loop breakout - values give too much repetition");
    return count;
}

}  // namespace game

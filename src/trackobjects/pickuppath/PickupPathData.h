#pragma once
#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

/// A line of identical pickups at a fixed spacing along a spline of the piece, bent sideways and upwards by two
/// curves over the distance along the line. Sky paths hold the rocket's coins.
class PickupPathData final : public TrackObjectData {
    DESCRIBED(PickupPathData);

public:
    /// The smallest spacing the authoring view accepts, metres.
    static constexpr float MinSpacing = 0.1f;

    /// Sideways and height offset, metres, over the distance along the path.
    engine::AnimationCurve splineOffsetCurveX;
    engine::AnimationCurve splineOffsetCurveY;
    bool skyPickup = false;
    float zoneLength = 10;  // metres along the layer
    float spacing = 4;      // metres between pickups

    float poolingRangeMin() const override { return 0; }
    float poolingRangeMax() const override { return zoneLength; }
    void SetPoolingRangeMin(float) override {}
    void SetPoolingRangeMax(float) override {}
    bool visibleDuringBoost() const override { return skyPickup; }
    bool destroyOnBoostEnd() const override { return false; }
    eTrackObjectSkyMode skyMode() const override {
        return skyPickup ? eTrackObjectSkyMode::SkyPartial : eTrackObjectSkyMode::Floor;
    }

    /// One model per spacing of the path, rounded up.
    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    /// None: the offsets are applied per pickup.
    void GetTotalSplineOffset(engine::Vector3& position, engine::Quaternion& rotation) const override;
    void MirrorAboutSpline() override;

    /// The offset from the spline point of the pickup `zoneDistance` metres along the path.
    virtual void GetPickupSplineOffset(float zoneDistance, engine::Vector3& position,
                                       engine::Quaternion& rotation) const;
    /// Pickups on a path of `length` metres: one at the start and one per whole spacing.
    int32_t GetPickupCount(float length) const;
};

}  // namespace game

#pragma once
#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

class IBakedSpline;

/// An obstacle that moves along a lane as the player approaches, towards the player (negative speed factor) or
/// ahead of it but slower (between 0 and 1). Its offset along the track is a function of the player's distance, so
/// it always meets the player at the intersection, `startDistance` from where it starts.
class LaneWalkerDataV2 : public TrackObjectData {
    DESCRIBED(LaneWalkerDataV2);

public:
    /// Instances of each template that one walker needs.
    static constexpr int32_t kLaneWalkerAssetMultiplier = 3;

    /// Metres the walker moves per metre of the player's; negative: towards the player.
    float speedFactor = -0.8f;
    /// From the start point to the intersection, metres.
    float startDistance = 50;
    /// Extra run beyond the intersection, metres.
    float overrun = 0;
    /// Authored; the run does not act on them.
    bool hideWhenFinished = true;
    bool hideBeforeStart = true;
    /// Extra sideways offset and height by distance from the intersection.
    engine::AnimationCurve splineOffsetCurveX;
    engine::AnimationCurve splineOffsetCurveY;

    /// -1 towards the player, else 1.
    float speedDirection() const { return speedFactor < 0 ? -1.0f : 1.0f; }
    float startOffset() const { return -(startDistance * speedDirection()); }
    /// How far before the start point (in the player's distance) the walk begins.
    float CalculateActivatorOffsetFromStart() const;
    static float CalculateActivatorOffsetFromStart(float speedFactor, float startDistance);
    static float CalculateIntersectionOffsetFromStart(float activatorDistFromStart, float speedFactor);
    /// The stretch that makes a still collision last as long as the moving walker would.
    float CalculateScaleZRelativeToVrok() const { return 1.0f / (1.0f - speedFactor); }
    float maxDistance() const;

    float poolingRangeMin() const override;
    float poolingRangeMax() const override;
    void SetPoolingRangeMin(float) override {}
    void SetPoolingRangeMax(float) override {}
    bool visibleDuringBoost() const override { return true; }
    bool destroyOnBoostEnd() const override { return false; }

    /// The walker's offset from its spline point after it has covered `distanceTravelled`.
    void GetLaneWalkerTotalSplineOffset(float distanceTravelled, engine::Vector3& position,
                                        engine::Quaternion& rotation) const;
    void GetTotalSplineOffset(engine::Vector3& position, engine::Quaternion& rotation) const override;
    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    void MirrorAboutSpline() override;
    /// Authoring: the walker's path along `spline`, as lines through `matrix`.
    void DrawGizmoSplineOffsetCurve(const IBakedSpline& spline, const glm::mat4& matrix) const;
};

}  // namespace game

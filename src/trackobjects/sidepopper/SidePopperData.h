#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "trackobjects/base/ModelCollisionPaths.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

/// An obstacle that crosses the track sideways as the player approaches: it starts `startDistance` against
/// `direction` from its placement point and runs `overrunDistance` beyond it, its offset a function of the
/// player's distance. Its carriages line up one behind the other along the direction of motion.
class SidePopperData : public TrackObjectData {
    DESCRIBED(SidePopperData);

public:
    /// Direction of motion in the spline's frame; length 1 expected.
    engine::Vector3 direction{-1, 0, 0};
    float startDistance = 20;
    float overrunDistance = 10;
    /// Sideways metres per metre of the player's progress.
    float speedFactor = 1;
    /// Model and collision of each carriage, front first.
    std::vector<ModelCollisionPaths> carriages;
    /// Inspector hint of `carriages`; the game does not read it.
    static inline const ModelCollisionPathsAttrib carriagesAttrib{
        true,
        {"Templates/Obstacles/SidePoppers/", ".model.template", {}, {}},
        {"Templates/Obstacles/SidePoppers/", ".collision.template", {}, {}}};
    engine::AnimationCurve animEasingIn;
    engine::AnimationCurve animEasingOut;
    engine::AnimationCurve shakeIn;
    engine::AnimationCurve shakeOut;
    float shakePositionAmplituteMax = 0.2f;
    /// Degrees per axis.
    engine::Vector3 shakeRotationAmplituteMax{5, 0, 5};

    bool visibleDuringBoost() const override { return false; }
    bool destroyOnBoostEnd() const override { return true; }

    float speedDirection() const { return speedFactor > 0 ? 1.0f : -1.0f; }
    engine::Vector3 startOffset() const { return -(direction * startDistance); }
    engine::Vector3 endOffset() const { return direction * overrunDistance; }
    /// 0 at the start offset, S / (S + O) at the placement point, 1 at the end offset.
    float GetAnimParam(float distanceFromVrok) const;
    float GetAnimInRatio() const { return startDistance / (startDistance + overrunDistance); }
    float GetAnimOutRatio() const { return overrunDistance / (overrunDistance + startDistance); }
    float GetActivatorDistance() const { return startDistance / speedFactor; }
    float GetOverrunVrokDistance() const { return overrunDistance / speedFactor; }

    /// The popper's pose, in the spline's frame, with the player at `distanceFromVrok` past the placement.
    virtual void GetSidePopperSplineOffset(float distanceFromVrok, engine::Vector3& position,
                                           engine::Quaternion& rotation) const;
    /// The pose of a point `offset` from the placement, in the spline's frame.
    virtual void GetSidePopperSplineOffset(const engine::Vector3& offset, engine::Vector3& position,
                                           engine::Quaternion& rotation) const;

    /// One model and one collision per carriage; the data's own paths are not used.
    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    void MirrorAboutSpline() override;
    void RunValidation() override;
};

}  // namespace game

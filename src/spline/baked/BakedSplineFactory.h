#pragma once
#include <memory>
#include <vector>

#include "engine/scene/WorldStatic.h"
#include "spline/baked/IBakedSpline.h"

namespace game {

/// Bakes a spline as a straight line when it is one (within 0.01 degree), else as a sampled curve.
class BakedSplineFactory {
public:
    /// Tolerance in degrees of the straightness test.
    static constexpr float kStraightTolerance = 0.01f;

    /// In world space.
    static std::shared_ptr<IBakedSpline> Create(const engine::KitSpline& spline, int granularity);
    /// Mapped through `transform`; a curve is always sampled at the spline's own granularity.
    static std::shared_ptr<IBakedSpline> Create(const engine::KitSpline& spline, const engine::Matrix4& transform,
                                                int granularity);
    /// In world space, as the first form, into `previous` when nothing else holds it and both are straight lines:
    /// a piece that is placed again bakes its splines where they were.
    static std::shared_ptr<IBakedSpline> Rebake(const std::shared_ptr<IBakedSpline>& previous,
                                                const engine::KitSpline& spline, int granularity);
    /// From positions and rotations (none: the identity).
    static std::shared_ptr<IBakedSpline> Create(const std::vector<engine::Vector3>& controlPointPositions,
                                                const std::vector<engine::Quaternion>* controlPointRotations,
                                                int granularity);

    /// When set, nothing is baked as a line; back to false with each new world. Nothing in the game sets it.
    static engine::WorldStatic<bool> disableStraightLines;

private:
    struct LineEnds {
        engine::Vector3 first;
        engine::Vector3 last;
        engine::Quaternion rotation;
    };
    static bool IsLine(const engine::KitSpline& spline);
    static LineEnds EndsOf(const engine::KitSpline& spline, const engine::Matrix4& transform);
};

}  // namespace game

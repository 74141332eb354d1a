#pragma once
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/splines/KitSpline.h"

namespace engine {
class KitSplineControlPoint;
}

namespace game {

/// A kit spline's samples kept in the local space of each segment's control point, so that a spline that moved
/// rigidly gets its samples back by one matrix product each instead of a resampling. Distances and length do not
/// change under such a move, so they are not kept. Bound to one spline for life: restoring assumes the segments
/// and granularity it captured.
class KitSplineLocalCache {
public:
    /// One segment's samples in its control point's local space.
    class ControlPointCache {
    public:
        void Capture(engine::KitSplineControlPoint& cp);
        void Restore(engine::KitSplineControlPoint& cp) const;

        std::vector<engine::Vector3> Approximation;
        std::vector<engine::Vector3> ApproximationUp;
        std::vector<engine::Vector3> ApproximationT;
    };

    void Capture(engine::KitSpline& spline);
    void Restore(engine::KitSpline& spline) const;

    std::vector<ControlPointCache> segments;
};

}  // namespace game

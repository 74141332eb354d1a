#pragma once
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"

namespace game {

/// The point of a set of splines nearest to a query point.
struct ClosestSplineResult {
    /// True when a spline was found.
    bool HasResult() const { return !spline.IsEmpty(); }

    // TODO(track): narrow to the track's reference spline kind once track pieces exist.
    engine::Ref<engine::KitSpline> spline;
    float tf = 0;
    float distanceSqToSpline = 0;  // from the query point to the point at tf
};

}  // namespace game

#pragma once
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"

namespace game {

class TrackRefSpline;

/// The point of a set of splines nearest to a query point.
struct ClosestSplineResult {
    /// True when a spline was found.
    bool HasResult() const;

    engine::Ref<TrackRefSpline> spline;
    float tf = 0;
    float distanceSqToSpline = 0;  // from the query point to the point at tf
};

}  // namespace game

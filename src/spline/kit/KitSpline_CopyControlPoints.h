#pragma once
#include "engine/splines/KitSpline.h"

namespace game {

/// Copying the control points of one kit spline onto another.
namespace KitSpline_CopyControlPoints {

/// Gives `target` as many control points as `from`, with their local poses and no connections; refreshes when
/// anything changed.
void CopyControlPointsFrom(engine::KitSpline& target, const engine::KitSpline& from);

}  // namespace KitSpline_CopyControlPoints

}  // namespace game

#pragma once
#include "engine/splines/KitSpline.h"

namespace engine {
class KitSplineControlPoint;
}

namespace game {

/// Small conveniences on kit splines.
namespace KitSplineExt {

/// The tf of a distance, exactly 1 when the distance is the length within rounding.
float DistanceToTFSafe(const engine::KitSpline& spline, float distance);
/// True when the point's spline is initialised and no longer lists it.
bool IsControlPointOrphaned(const engine::KitSplineControlPoint& cp);

}  // namespace KitSplineExt

}  // namespace game

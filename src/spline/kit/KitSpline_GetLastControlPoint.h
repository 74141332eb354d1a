#pragma once
#include "engine/splines/KitSpline.h"

namespace game {

/// The end control points of a kit spline.
namespace KitSpline_GetLastControlPoint {

/// The last control point, or null when the spline has none.
inline engine::KitSplineControlPoint* GetLastControlPoint(const engine::KitSpline& spline) {
    return spline.GetLastControlPoint();
}
/// The first control point, or null when the spline has none.
inline engine::KitSplineControlPoint* GetFirstControlPoint(const engine::KitSpline& spline) {
    return spline.GetFirstControlPoint();
}

}  // namespace KitSpline_GetLastControlPoint

}  // namespace game

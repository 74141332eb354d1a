#pragma once
#include "engine/math/MathTypes.h"
#include "engine/splines/KitSpline.h"

namespace engine {
class KitSplineControlPoint;
}

namespace game {

/// Bank angles of kit splines, for tools.
namespace KitSplineUtilityExt {

/// Where the directions into and out of a control point come from.
enum class BankSource { ControlPointPositions, HalfwayTangents };

/// The signed turn in degrees about `up` from the incoming to the outgoing direction at `cp`.
float GetBank(const engine::KitSplineControlPoint& cp, BankSource source, const engine::Vector3& up);
/// Rolls every control point by its bank angle, scaled by `weight`, about its segment's tangent.
void SetBank(engine::KitSpline& spline, BankSource source, const engine::Vector3& up, float weight);

}  // namespace KitSplineUtilityExt

}  // namespace game

#pragma once
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/splines/KitSpline.h"

namespace game {

/// Whether a spline may be baked as a straight line: no direction change between consecutive control points and
/// no rotation change between consecutive rotations exceeds a tolerance in degrees.
namespace KitSpline_IsStraightLine {

/// Also checks the bend into a connected spline at an end whose connection carries the curve on.
bool IsStraightLine(const engine::KitSpline& spline, float angleTolerance);
/// Two positions always make a line; `rotations` may be null.
bool IsStraightLine(const std::vector<engine::Vector3>& positions, const std::vector<engine::Quaternion>* rotations,
                    float angleTolerance);

/// The unsigned angle between two directions in degrees, exact near 0 (0 when either is zero).
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b);
/// The angle between two rotations in degrees; 0 when the engine counts them as the same rotation.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b);

}  // namespace KitSpline_IsStraightLine

}  // namespace game

#pragma once
#include <array>

#include "engine/math/Bounds.h"

namespace game {

/// Corners and scaling of axis-aligned boxes.
namespace Bounds_ToPoints {

/// The eight corners: x varies fastest, then y, then z, from the minimum corner.
std::array<engine::Vector3, 8> ToPoints(const engine::Bounds& b);
/// The box scaled about `pivot`, component by component.
engine::Bounds Scale(const engine::Bounds& b, const engine::Vector3& scale, const engine::Vector3& pivot);
/// The smallest box around the points.
engine::Bounds Around(const std::array<engine::Vector3, 8>& points);

}  // namespace Bounds_ToPoints

}  // namespace game

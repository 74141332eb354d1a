#pragma once
#include <span>

#include "engine/math/Plane.h"

namespace game {

namespace Plane_SameSideArray {

/// Whether every point lies on the side of the plane of the first; true for no points.
inline bool SameSide(const engine::Plane& plane, std::span<const engine::Vector3> points) {
    if (points.empty()) return true;
    const bool side = plane.GetSide(points.front());
    for (const engine::Vector3& point : points) {
        if (plane.GetSide(point) != side) return false;
    }
    return true;
}

}  // namespace Plane_SameSideArray

}  // namespace game

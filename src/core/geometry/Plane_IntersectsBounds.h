#pragma once

#include "core/geometry/Bounds_ToPoints.h"
#include "core/geometry/Plane_SameSideArray.h"

namespace game {

namespace Plane_IntersectsBounds {

/// Whether the box's corners lie on both sides of the plane.
inline bool IntersectsBounds(const engine::Plane& plane, const engine::Bounds& bounds) {
    const auto corners = Bounds_ToPoints::ToPoints(bounds);
    return !Plane_SameSideArray::SameSide(plane, corners);
}

}  // namespace Plane_IntersectsBounds

}  // namespace game

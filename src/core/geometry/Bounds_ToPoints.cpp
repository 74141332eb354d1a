/*
 * Converts between boxes and corner points, and scales a box about a pivot directly from its
 * centre and extents.
 */
#include "core/geometry/Bounds_ToPoints.h"

namespace game::Bounds_ToPoints {

std::array<engine::Vector3, 8> ToPoints(const engine::Bounds& b) {
    const engine::Vector3 lo = b.Min();
    const engine::Vector3 hi = b.Max();
    return {{{lo.x, lo.y, lo.z},
             {hi.x, lo.y, lo.z},
             {lo.x, hi.y, lo.z},
             {hi.x, hi.y, lo.z},
             {lo.x, lo.y, hi.z},
             {hi.x, lo.y, hi.z},
             {lo.x, hi.y, hi.z},
             {hi.x, hi.y, hi.z}}};
}

engine::Bounds Scale(const engine::Bounds& b, const engine::Vector3& scale, const engine::Vector3& pivot) {
    engine::Bounds scaled;
    // With pivot 2, centre 4 and scale 3 on one axis, the centre moves to 8.
    scaled.SetCenter(pivot + scale * (b.Center() - pivot));
    scaled.SetExtents(scale * b.Extents());
    return scaled;
}

engine::Bounds Around(const std::array<engine::Vector3, 8>& points) {
    engine::Vector3 average(0);
    for (const engine::Vector3& point : points) average += point;
    // Starting from the average, which lies among the points, keeps the box tight; a start at the
    // origin would pull the origin into it.
    engine::Bounds box(average / static_cast<float>(points.size()), engine::Vector3(0));
    for (const engine::Vector3& point : points) box.Encapsulate(point);
    return box;
}

}  // namespace game::Bounds_ToPoints

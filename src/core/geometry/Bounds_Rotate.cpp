/*
 * Moves the eight corners one by one and boxes the results along the axes, so turning can enlarge
 * a box: a unit cube turned 45 degrees about z becomes about 1.414 wide in x and y.
 */
#include "core/geometry/Bounds_Rotate.h"

#include "core/geometry/Bounds_ToPoints.h"

namespace game::Bounds_Rotate {

engine::Bounds Rotate(const engine::Bounds& b, const engine::Quaternion& rot, const engine::Vector3& pivot) {
    std::array<engine::Vector3, 8> corners = Bounds_ToPoints::ToPoints(b);
    for (engine::Vector3& corner : corners) corner = pivot + rot * (corner - pivot);
    return Bounds_ToPoints::Around(corners);
}

engine::Bounds Tranform(const engine::Bounds& b, const engine::Matrix4& trans) {
    std::array<engine::Vector3, 8> corners = Bounds_ToPoints::ToPoints(b);
    // The w of 1 lets the matrix's translation act on the corner.
    for (engine::Vector3& corner : corners) corner = engine::Vector3(trans * engine::Vector4(corner, 1));
    return Bounds_ToPoints::Around(corners);
}

}  // namespace game::Bounds_Rotate

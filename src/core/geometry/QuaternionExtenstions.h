#pragma once

#include "engine/math/Quaternions.h"

namespace game {

/// Rotations mirrored about the coordinate planes, for mirroring track data about its spline.
namespace QuaternionExtenstions {

inline engine::Quaternion MirrorXYPlane(const engine::Quaternion& quat) {
    return engine::Quaternions::FromXyzw(quat.x, quat.y, -quat.z, -quat.w);
}
inline engine::Quaternion MirrorYZPlane(const engine::Quaternion& quat) {
    return engine::Quaternions::FromXyzw(-quat.x, quat.y, quat.z, -quat.w);
}
inline engine::Quaternion MirrorXZPlane(const engine::Quaternion& quat) {
    return engine::Quaternions::FromXyzw(quat.x, -quat.y, quat.z, -quat.w);
}

}  // namespace QuaternionExtenstions

}  // namespace game

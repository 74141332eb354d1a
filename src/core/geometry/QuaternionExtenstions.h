#pragma once

#include "engine/math/Quaternions.h"

namespace game {

/// Rotations mirrored about the coordinate planes, for mirroring track data about its spline.
namespace QuaternionExtenstions {

inline engine::Quaternion MirrorXYPlane(const engine::Quaternion& pQuat) {
    return engine::Quaternions::FromXyzw(pQuat.x, pQuat.y, -pQuat.z, -pQuat.w);
}
inline engine::Quaternion MirrorYZPlane(const engine::Quaternion& pQuat) {
    return engine::Quaternions::FromXyzw(-pQuat.x, pQuat.y, pQuat.z, -pQuat.w);
}
inline engine::Quaternion MirrorXZPlane(const engine::Quaternion& pQuat) {
    return engine::Quaternions::FromXyzw(pQuat.x, -pQuat.y, pQuat.z, -pQuat.w);
}

}  // namespace QuaternionExtenstions

}  // namespace game

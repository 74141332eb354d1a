#pragma once

#include "engine/math/Bounds.h"

namespace game {

/// Boxes around moved boxes.
namespace Bounds_Rotate {

/// The box around the corners of `b` rotated by `rot` about `pivot`.
engine::Bounds Rotate(const engine::Bounds& b, const engine::Quaternion& rot, const engine::Vector3& pivot);
/// The box around the corners of `b` transformed as points by `trans`.
engine::Bounds Tranform(const engine::Bounds& b, const engine::Matrix4& trans);

}  // namespace Bounds_Rotate

}  // namespace game

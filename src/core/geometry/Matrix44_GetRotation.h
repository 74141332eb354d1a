#pragma once

#include "engine/math/MathTypes.h"

namespace game {

/// The rotation held in a transform matrix.
namespace Matrix44_GetRotation {

/// A tolerance for comparing rotations with `MaxDiff`.
inline constexpr float ErrorThreshold = 0.00001f;

/// The rotation of the upper 3x3 part of a matrix without scale; not normalised further.
engine::Quaternion GetRotation(const engine::Matrix4& m);
/// The largest difference between a component of inverse(a) * b and the identity's.
float MaxDiff(const engine::Quaternion& a, const engine::Quaternion& b);

}  // namespace Matrix44_GetRotation

}  // namespace game

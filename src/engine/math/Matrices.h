#pragma once
#include "engine/math/MathTypes.h"

/// Helpers on 4x4 transform matrices.
namespace engine::Matrices {

/// Translation, rotation and scale in one matrix; scale applies first, translation last.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
/// `point` transformed with the perspective divide.
Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point);
/// `point` transformed by an affine matrix (no divide).
Vector3 MultiplyPoint3x4(const Matrix4& m, const Vector3& point);
/// `direction` transformed without the translation.
Vector3 MultiplyVector(const Matrix4& m, const Vector3& direction);
/// The translation part.
Vector3 GetPosition(const Matrix4& m);
/// The inverse; the identity when `m` cannot be inverted.
Matrix4 Inverse(const Matrix4& m);
/// True when no element is NaN or infinite.
bool IsFinite(const Matrix4& m);

}  // namespace engine::Matrices

#pragma once
#include "engine/math/MathTypes.h"

/// Helpers on rotations. Angles are in degrees; Euler angles apply z, then x, then y.
namespace engine::Quaternions {

inline const Quaternion kIdentity{1, 0, 0, 0};  // glm takes w first

/// Dot product above which two rotations count as the same.
inline constexpr float kSameRotationDot = 0.999999f;

/// A rotation from its components in x, y, z, w order (glm's constructor takes w first).
Quaternion FromXyzw(float x, float y, float z, float w);

/// Rotation by `z` about z, then `x` about x, then `y` about y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& angles);
/// The Euler angles of a rotation, each in [0, 360). Near straight up or down the z angle reads as 0.
Vector3 ToEuler(const Quaternion& rotation);

/// Rotation by `angle` about `axis`; the identity when `axis` is zero.
Quaternion AngleAxis(float angle, const Vector3& axis);
/// Rotation that turns +z toward `forward` and +y as close to `upwards` as it can; the identity when `forward`
/// is zero, and the shortest turn from +z when `forward` is parallel to `upwards`.
Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3(0, 1, 0));
/// The shortest rotation that turns `from` toward `to`; the identity when either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

/// Spherical interpolation the short way round; `t` is clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Normalised linear interpolation the short way round; `t` is clamped.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
/// Turns `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

/// The angle in degrees of the rotation that takes `a` to `b` (0 to 180).
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
/// Unit length, or the identity when the length is zero or not finite.
Quaternion Normalized(const Quaternion& q);
/// No component NaN or infinite.
bool IsFinite(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);

/// Rotations whose dot product exceeds `kSameRotationDot` count as equal.
bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b);

}  // namespace engine::Quaternions

#pragma once
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"

/// Helpers on vectors that glm lacks or spells differently. Angles are in degrees.
namespace engine::Vectors {

inline constexpr Vector3 kZero{0, 0, 0};
inline constexpr Vector3 kOne{1, 1, 1};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kLeft{-1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kDown{0, -1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kBack{0, 0, -1};

/// Squared distance below which two positions count as the same point.
inline constexpr float kSamePositionSqrDistance = 1e-10f;
/// Length below which a vector has no usable direction.
inline constexpr float kNormalizeEpsilon = 1e-5f;

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Magnitude(const Vector2& v);
float SqrMagnitude(const Vector2& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);

/// Unit vector along `v`, or zero when `v` is too short to have a direction (never NaN).
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);

/// Unsigned angle between two directions, 0 to 180; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);
float Angle(const Vector2& from, const Vector2& to);
/// `Angle`, negative when the turn from `from` to `to` runs clockwise about `axis` (left-handed: the sign of
/// axis . (from x to)); a zero product counts as positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
/// Signed angle in the plane, positive counter-clockwise.
float SignedAngle(const Vector2& from, const Vector2& to);

/// `v` projected onto the line along `onNormal`; zero when `onNormal` is zero.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
/// `v` with its part along `planeNormal` removed.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
/// `direction` mirrored off a surface with unit `normal`.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
/// `v` shortened to at most `maxLength`.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

/// `a` to `b` by `t`, with `t` clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
/// Turns `a` toward `b` about the origin by `t` (clamped to [0, 1]) while its length goes linearly from `a`'s to
/// `b`'s; a zero or opposite pair falls back to a straight blend of the directions.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
/// The uniform Catmull-Rom curve (tension 0.5) from `p0` (f = 0) to `p1` (f = 1), shaped by the neighbours `t0`
/// and `t1`. Each component is worked in double precision and rounded once, so that every spline that evaluates
/// the same points lands on the very same positions.
Vector3 CatmullRom(const Vector3& t0, const Vector3& p0, const Vector3& p1, const Vector3& t1, float f);
/// Steps toward `target` by at most `maxDistance`, never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// `Mathf::SmoothDamp` on a vector, limiting the speed of the whole vector.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Mathf::kInfinity);

/// Positions that lie closer than `kSamePositionSqrDistance` (squared) count as equal.
bool ApproximatelyEqual(const Vector3& a, const Vector3& b);
bool ApproximatelyEqual(const Vector2& a, const Vector2& b);

/// True when no component is NaN or infinite.
bool IsFinite(const Vector3& v);

}  // namespace engine::Vectors

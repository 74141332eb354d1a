/*
 * Builds, blends and measures rotations, turning degrees into the radians that glm expects. The
 * builders that take directions go through Vectors::Normalized, whose exact zero for a too-short
 * vector selects the identity. The blends end in Normalized, which removes rounding drift and
 * replaces an unusable result with the identity. Angle gives RotateTowards the fraction of the
 * turn to hand to SlerpUnclamped.
 */
#include "engine/math/Quaternions.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"

namespace engine::Quaternions {

namespace {

// Below this cosine of the x angle the rotation points straight up or down, and z and y cannot be told apart.
constexpr float kGimbalCosine = 1e-4f;

// Wraps the negative results of atan2, so -90 degrees becomes 270.
float ToTurn(float radians) {
    return Mathf::Repeat(radians * Mathf::kRad2Deg, 360.0f);
}

}  // namespace

Quaternion FromXyzw(float x, float y, float z, float w) {
    return Quaternion(w, x, y, z);
}

Quaternion Euler(float x, float y, float z) {
    Quaternion aboutX = glm::angleAxis(x * Mathf::kDeg2Rad, Vector3(1, 0, 0));
    Quaternion aboutY = glm::angleAxis(y * Mathf::kDeg2Rad, Vector3(0, 1, 0));
    Quaternion aboutZ = glm::angleAxis(z * Mathf::kDeg2Rad, Vector3(0, 0, 1));
    // The rightmost factor acts first, so this product gives the order z, x, y; ToEuler relies on
    // the same order.
    return aboutY * aboutX * aboutZ;
}

Quaternion Euler(const Vector3& angles) {
    return Euler(angles.x, angles.y, angles.z);
}

Vector3 ToEuler(const Quaternion& rotation) {
    // For R = Ry Rx Rz: m(1,2) = -sin x, m(0,2) / m(2,2) = tan y, m(1,0) / m(1,1) = tan z.
    glm::mat3 m = glm::mat3_cast(Normalized(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };  // glm stores columns
    // atan2 keeps x accurate near straight up, where asin of m(1,2) would not.
    float cosineX = std::hypot(at(1, 0), at(1, 1));
    // cosineX is never negative, so x stays within -90 to 90: Euler(100, 0, 0) reads back as about
    // (80, 180, 180), which is the same rotation.
    float x = std::atan2(-at(1, 2), cosineX);
    if (cosineX > kGimbalCosine) {
        return {ToTurn(x), ToTurn(std::atan2(at(0, 2), at(2, 2))), ToTurn(std::atan2(at(1, 0), at(1, 1)))};
    }
    // With z taken as 0: m(0,0) = cos y, m(2,0) = -sin y.
    return {ToTurn(x), ToTurn(std::atan2(-at(2, 0), at(0, 0))), 0.0f};
}

Quaternion AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = Vectors::Normalized(axis);
    if (unit == Vectors::kZero) return kIdentity;
    return glm::angleAxis(angle * Mathf::kDeg2Rad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 z = Vectors::Normalized(forward);
    if (z == Vectors::kZero) return kIdentity;
    // Zero when `upwards` is zero or parallel to z, which leaves no sideways axis to build on.
    Vector3 x = Vectors::Normalized(glm::cross(upwards, z));
    if (x == Vectors::kZero) return FromToRotation(Vectors::kForward, z);
    Vector3 y = glm::cross(z, x);
    return Normalized(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vectors::Normalized(from);
    Vector3 b = Vectors::Normalized(to);
    if (a == Vectors::kZero || b == Vectors::kZero) return kIdentity;
    return Normalized(glm::rotation(a, b));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return Normalized(glm::slerp(a, b, t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b keeps the dot product from being negative, so the
    // blend takes the short arc and unit inputs cannot cancel to zero.
    Quaternion target = Dot(a, b) < 0 ? -b : b;
    return Normalized(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                                 a.z + (target.z - a.z) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also returns before the division when the angle is 0 and maxDegrees is not negative.
    if (angle <= maxDegrees) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // Ignoring the sign treats q and -q as one rotation, and the cap keeps acos in its domain.
    // Above kSameRotationDot, which is a turn of less than about 0.16 degrees, the result is
    // exactly 0.
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > kSameRotationDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::kRad2Deg;
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

Quaternion Normalized(const Quaternion& q) {
    float length = std::sqrt(glm::dot(q, q));
    // The test is negated so that a NaN length also gives the identity.
    if (!(length > std::numeric_limits<float>::epsilon()) || !std::isfinite(length)) return kIdentity;
    return q / length;
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b) {
    return Dot(a, b) > kSameRotationDot;
}

}  // namespace engine::Quaternions

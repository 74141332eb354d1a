/*
 * Measures, projects, blends and steps 2D and 3D vectors without keeping state of its own.
 * Normalized and Angle share one template each for both dimensions, with thresholds that turn
 * degenerate input into zero. The signed angles take their size from Angle and only their sign
 * from a cross product. SmoothDamp also updates its `velocity` argument, which the caller must
 * pass back in on the next step for the motion to stay smooth.
 */
#include "engine/math/Vectors.h"

#include <algorithm>
#include <cmath>

namespace engine::Vectors {

namespace {

// Below this product of squared lengths an angle has no meaning.
constexpr float kAngleEpsilon = 1e-15f;
// Below this squared length a vector cannot serve as a projection axis.
constexpr float kProjectEpsilon = std::numeric_limits<float>::epsilon();

template <class V>
V NormalizedImpl(const V& v) {
    float length = glm::length(v);
    // A NaN length fails this test too. The fallback must be exactly zero, because the quaternion
    // builders compare the result with kZero.
    return length > kNormalizeEpsilon ? v / length : V(0);
}

template <class V>
float AngleImpl(const V& from, const V& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kAngleEpsilon) return 0;
    // Rounding can push the ratio for parallel vectors just past 1, where acos gives NaN.
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::kRad2Deg;
}

}  // namespace

float Magnitude(const Vector3& v) {
    return glm::length(v);
}

float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}

float Magnitude(const Vector2& v) {
    return glm::length(v);
}

float SqrMagnitude(const Vector2& v) {
    return glm::dot(v, v);
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

float Distance(const Vector2& a, const Vector2& b) {
    return glm::length(a - b);
}

Vector3 Normalized(const Vector3& v) {
    return NormalizedImpl(v);
}

Vector2 Normalized(const Vector2& v) {
    return NormalizedImpl(v);
}

float Angle(const Vector3& from, const Vector3& to) {
    return AngleImpl(from, to);
}

float Angle(const Vector2& from, const Vector2& to) {
    return AngleImpl(from, to);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // From +z to +x about +y the cross product is +y, so the result is +90; about -y it is -90.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    float angle = Angle(from, to);
    return from.x * to.y - from.y * to.x < 0 ? -angle : angle;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqrLength = glm::dot(onNormal, onNormal);
    if (sqrLength < kProjectEpsilon) return kZero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqrLength = glm::dot(v, v);
    // Also returns a zero vector before the division, and any finite vector under an infinite
    // limit, as SmoothDamp sets by default.
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrLength));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 CatmullRom(const Vector3& t0, const Vector3& p0, const Vector3& p1, const Vector3& t1, float f) {
    Vector3 result;
    const double x = f;
    for (int i = 0; i < 3; ++i) {
        const double a = t0[i], b = p0[i], c = p1[i], d = t1[i];
        const double c1 = -0.5 * a + 0.5 * c;
        const double c2 = a - 2.5 * b + 2.0 * c - 0.5 * d;
        const double c3 = -0.5 * a + 1.5 * b - 1.5 * c + 0.5 * d;
        // Horner form: f = 0 leaves p0, and at f = 1 the terms add up to p1. The values 0, 1, 2, 3
        // give c1 = 1 and c2 = c3 = 0, so f = 0.5 yields 1.5.
        result[i] = static_cast<float>(((c3 * x + c2) * x + c1) * x + b);
    }
    return result;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA == 0 || lengthB == 0) return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5 the length is 3 at 45 degrees, about (2.12, 2.12, 0).
    const float length = lengthA + (lengthB - lengthA) * t;
    // Near 0 and 180 degrees the sine vanishes: blend the directions straight instead.
    if (sine < 1e-5f) {
        const Vector3 blended = LerpUnclamped(from, to, t);
        const float blendedLength = glm::length(blended);
        // Exactly opposite directions cancel at t = 0.5, which leaves nothing to scale.
        return blendedLength > 0 ? blended / blendedLength * length : LerpUnclamped(a, b, t);
    }
    const Vector3 direction = (std::sin((1 - t) * angle) * from + std::sin(t * angle) * to) / sine;
    return direction * length;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 toTarget = target - current;
    float distance = glm::length(toTarget);
    if (distance <= maxDistance || distance == 0) return target;
    return current + toTarget * (maxDistance / distance);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    // Catches NaN as well as zero, and leaves velocity untouched.
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(Mathf::kShortestSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Mathf::SpringDecay(omega * deltaTime);
    // Limits the gap that the spring sees, not the step: at 0 with target 10, smoothTime 1 and
    // maxSpeed 5, change is -5 and goal is 5.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 goal = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    // temp has to be taken from the old velocity before this line, since the new position needs it
    // too.
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = goal + (change + temp) * decay;
    // Arrived or overshot: stop at the target.
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        velocity = kZero;
    }
    return output;
}

bool ApproximatelyEqual(const Vector3& a, const Vector3& b) {
    // A squared limit of 1e-10 is a distance of 1e-5.
    return SqrMagnitude(a - b) < kSamePositionSqrDistance;
}

bool ApproximatelyEqual(const Vector2& a, const Vector2& b) {
    return SqrMagnitude(a - b) < kSamePositionSqrDistance;
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine::Vectors

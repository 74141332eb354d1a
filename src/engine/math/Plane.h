#pragma once
#include <optional>

#include "engine/math/MathTypes.h"
#include "engine/math/Ray.h"

namespace engine {

/// The points p with normal . p + distance = 0. The side that the normal points to is positive.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    /// `inNormal` is normalised; a zero normal gives a plane that every point lies on.
    Plane(const Vector3& inNormal, float inDistance);
    Plane(const Vector3& inNormal, const Vector3& point);
    /// Through three points; the normal is (b - a) x (c - a), normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    /// The plane facing the other way.
    Plane Flipped() const { return Plane(-normal, -distance); }
    /// The distance along `ray` to the plane, or none when the ray runs parallel to it or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine

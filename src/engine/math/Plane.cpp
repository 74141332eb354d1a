/*
 * Builds planes with a unit normal and intersects them with rays.
 */
#include "engine/math/Plane.h"

#include "engine/math/Vectors.h"

namespace engine {

Plane::Plane(const Vector3& inNormal, float inDistance) : normal(Vectors::Normalized(inNormal)), distance(inDistance) {}

// Reads the member `normal`, which is declared before `distance` and so is already normalised
// here.
Plane::Plane(const Vector3& inNormal, const Vector3& point)
    : normal(Vectors::Normalized(inNormal)), distance(-glm::dot(normal, point)) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(glm::cross(b - a, c - a), a) {}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    float along = glm::dot(ray.direction, normal);
    if (along == 0) return std::nullopt;
    // An origin 6 above the plane with `along` -0.5 gives -6 / -0.5 = 12.
    float enter = -GetDistanceToPoint(ray.origin) / along;
    if (enter < 0) return std::nullopt;
    return enter;
}

}  // namespace engine

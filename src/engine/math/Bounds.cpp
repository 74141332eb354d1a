/*
 * Keeps a box as centre and extents and derives its corners whenever a test or a growth step needs
 * them. Growth by points goes through the corners and back through `SetMinMax`, while `Expand`
 * changes the extents alone.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <limits>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

// Corners 1 and 5 on an axis give extent 2 and centre 3. The order is not checked: `min` above
// `max` gives a negative extent, and then `Contains` is false for every point.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    m_Extents = (max - min) * 0.5f;
    m_Center = min + m_Extents;
}

// A default box is a single point at the origin, so growing one from it keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

// Each face moves by half of `amount`; a negative one shrinks the box, with no stop at zero size.
void Bounds::Expand(float amount) {
    m_Extents += Vector3(amount * 0.5f);
}

void Bounds::Expand(const Vector3& amount) {
    m_Extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 min = Min();
    Vector3 max = Max();
    Vector3 otherMin = other.Min();
    Vector3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, Min(), Max());
}

// Zero for a point inside. Staying squared avoids a square root when distances are only compared.
float Bounds::SqrDistance(const Vector3& point) const {
    Vector3 offset = point - ClosestPoint(point);
    return glm::dot(offset, offset);
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    // Slabs: the ray is inside the box between its latest entry and earliest exit over the three axes.
    Vector3 min = Min();
    Vector3 max = Max();
    // Starting at 0 ignores what lies behind the origin: a box wholly behind has a negative exit
    // and so misses. Results count in multiples of `ray.direction`, which are lengths when it has
    // length 1.
    float enter = 0;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them, so it misses unless it starts
        // between them. Dividing would give 0 / 0 for an origin on a face.
        if (direction == 0) {
            if (origin < min[axis] || origin > max[axis]) return std::nullopt;
            continue;
        }
        float near = (min[axis] - origin) / direction;
        float far = (max[axis] - origin) / direction;
        // A negative direction meets the max face first. From 3 going -1 through a box from -1 to
        // 1, the quotients are 4 and 2, swapped to enter at 2 and leave at 4.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

}  // namespace engine

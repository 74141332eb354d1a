#pragma once
#include "engine/math/MathTypes.h"
#include "engine/math/Vectors.h"

namespace engine {

/// A half line from `origin` along a unit `direction`.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    /// `direction` is normalised (a zero direction stays zero).
    Ray(const Vector3& from, const Vector3& along) : origin(from), direction(Vectors::Normalized(along)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

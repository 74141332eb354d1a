#include "core/geometry/Vector3Utilities.h"

#include "engine/math/Vectors.h"

namespace game::Vector3Utilities {

float SignedAngle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& normal) {
    const float angle = engine::Vectors::Angle(a, b);
    return glm::dot(normal, glm::cross(a, b)) < 0 ? -angle : angle;
}

}  // namespace game::Vector3Utilities

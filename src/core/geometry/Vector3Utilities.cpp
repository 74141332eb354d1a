/*
 * Passes the signed angle between two vectors on to the engine's vector functions, unchanged.
 */
#include "core/geometry/Vector3Utilities.h"

#include "engine/math/Vectors.h"

namespace game::Vector3Utilities {

float SignedAngle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& normal) {
    return engine::Vectors::SignedAngle(a, b, normal);
}

}  // namespace game::Vector3Utilities

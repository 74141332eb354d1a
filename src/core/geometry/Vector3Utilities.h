#pragma once

#include "engine/math/MathTypes.h"

namespace game {

namespace Vector3Utilities {

/// The angle between a and b in degrees (0 to 180), negative when normal . (a x b) is; a zero dot product counts
/// as positive, so opposite vectors give 180.
float SignedAngle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& normal);

}  // namespace Vector3Utilities

}  // namespace game

#pragma once
// The maths value types. Units are metres and degrees; x is right, y up and z forward (left-handed).
// `a * b` on rotations and matrices applies b first.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
/// Stored x, y, z, w; note that glm's constructor takes w first (see `Quaternions::FromXyzw`).
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

}  // namespace engine

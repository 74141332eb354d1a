#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;

/// One collider that a cast met.
struct RaycastHit {
    Ref<Collider> collider;
    /// Where the cast touched it, in world space. For a cast that started inside it: the cast's start.
    glm::vec3 point{0};
    /// The collider's surface normal there, towards the cast; against the cast's direction when it started inside.
    glm::vec3 normal{0};
    /// Along the cast's direction, metres; exactly 0 for a collider that the cast started inside.
    float distance = 0;
};

}  // namespace engine

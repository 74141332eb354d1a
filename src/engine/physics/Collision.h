#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;

/// A contact between two solid colliders, one of them on a body, as its own side hears of it.
struct Collision {
    /// The other side.
    Ref<Collider> collider;
    /// World space: where the two met when the contact began.
    glm::vec3 point{0.0f};
};

}  // namespace engine

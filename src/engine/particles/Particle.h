#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// One live particle, in its system's simulation space (world, or the system's own transform). A particle whose
/// remaining lifetime reaches 0 dies at the next step.
struct Particle {
    glm::vec3 position{0};
    /// Metres per second.
    glm::vec3 velocity{0};
    /// Seconds left, and seconds it was born with; their ratio drives colour and size over lifetime.
    float remainingLifetime = 1;
    float startLifetime = 1;
    /// Metres across, before size over lifetime.
    float startSize = 1;
    /// Before colour over lifetime.
    glm::u8vec4 startColor{255};

    bool operator==(const Particle&) const = default;
};

}  // namespace engine

#pragma once
#include <glm/glm.hpp>

namespace engine {

/// Frame-rate independent easing used by springs, scroll momentum and centring. Strengths are per millisecond
/// thousandths: a strength of s moves 0.001 s of the remaining way each whole millisecond.
class SpringMath {
public:
    /// The fraction of the way covered in `deltaTime` seconds (capped at 1 s).
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static glm::vec2 SpringLerp(glm::vec2 from, glm::vec2 to, float strength, float deltaTime);
    static glm::vec3 SpringLerp(const glm::vec3& from, const glm::vec3& to, float strength, float deltaTime);
    /// Slows `velocity` down and returns the distance it carries over `deltaTime` seconds.
    static glm::vec3 SpringDampen(glm::vec3& velocity, float strength, float deltaTime);
    static glm::vec2 SpringDampen(glm::vec2& velocity, float strength, float deltaTime);
};

}  // namespace engine

/*
 * Eases values and fades velocities in whole-millisecond steps, so the result depends on the time
 * elapsed and hardly on how it was split into frames. The value overloads share one covered
 * fraction, and the 2D dampening goes through the 3D one.
 */
#include "engine/widgets/SpringMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kLongestStep = 1;  // seconds
constexpr float kPerMillisecond = 0.001f;
// Scales the dampened velocity into distance.
constexpr float kDampenDistance = 0.06f;

int WholeMilliseconds(float deltaTime) {
    // Negative times give 0 and long ones stop at 1000, which bounds the loop in SpringLerp.
    return static_cast<int>(std::lround(std::clamp(deltaTime, 0.0f, kLongestStep) * 1000));
}
}  // namespace

float SpringMath::SpringLerp(float strength, float deltaTime) {
    const int milliseconds = WholeMilliseconds(deltaTime);
    const float step = kPerMillisecond * strength;
    float covered = 0;
    // Each step takes a share of what remains: strength 8 over 16 ms covers 1 - 0.992^16, about
    // 0.12.
    for (int i = 0; i < milliseconds; ++i) covered += (1 - covered) * step;
    return covered;
}

float SpringMath::SpringLerp(float from, float to, float strength, float deltaTime) {
    return from + (to - from) * SpringLerp(strength, deltaTime);
}

glm::vec2 SpringMath::SpringLerp(glm::vec2 from, glm::vec2 to, float strength, float deltaTime) {
    return from + (to - from) * SpringLerp(strength, deltaTime);
}

glm::vec3 SpringMath::SpringLerp(const glm::vec3& from, const glm::vec3& to, float strength, float deltaTime) {
    return from + (to - from) * SpringLerp(strength, deltaTime);
}

glm::vec3 SpringMath::SpringDampen(glm::vec3& velocity, float strength, float deltaTime) {
    const int milliseconds = WholeMilliseconds(deltaTime);
    const float keep = 1 - strength * kPerMillisecond;
    // Outside this range the logarithm below is zero or undefined; the velocity is left unchanged.
    if (milliseconds == 0 || keep <= 0 || keep >= 1) return glm::vec3(0);
    const float factor = std::pow(keep, static_cast<float>(milliseconds));
    // Sums the fading velocity over the interval, so it must use the value from before the
    // scaling.
    const glm::vec3 carried = velocity * ((factor - 1) / std::log(keep)) * kDampenDistance;
    velocity *= factor;
    return carried;
}

glm::vec2 SpringMath::SpringDampen(glm::vec2& velocity, float strength, float deltaTime) {
    glm::vec3 full(velocity, 0);
    const glm::vec3 carried = SpringDampen(full, strength, deltaTime);
    velocity = glm::vec2(full);
    return glm::vec2(carried);
}

}  // namespace engine

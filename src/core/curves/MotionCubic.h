#pragma once

#include "core/curves/Motion.h"

namespace game {

/// A cubic progress that starts and ends with the given velocity.
class MotionCubic final : public Motion {
public:
    explicit MotionCubic(float initialNormalizedVelocity)
        : a(2 * initialNormalizedVelocity - 2), b(3 - 3 * initialNormalizedVelocity), c(initialNormalizedVelocity) {}

    float Get(float t) const override {
        t = Clamp01(t);
        return a * t * t * t + b * t * t + c * t;
    }
    float GetVelocity(float t) const override {
        t = Clamp01(t);
        return 3 * a * t * t + 2 * b * t + c;
    }

    float a;
    float b;
    float c;
};

}  // namespace game

#pragma once

#include "core/curves/Motion.h"

namespace game {

/// A quadratic progress that starts with the given velocity v and ends with 2 - v.
class MotionQuadratic final : public Motion {
public:
    explicit MotionQuadratic(float initialNormalizedVelocity)
        : a(1 - initialNormalizedVelocity), b(initialNormalizedVelocity) {}

    float Get(float t) const override {
        t = Clamp01(t);
        return a * t * t + b * t;
    }
    float GetVelocity(float t) const override {
        t = Clamp01(t);
        return 2 * a * t + b;
    }

    float a;
    float b;
};

}  // namespace game

/*
 * Base motion with linear progress: it returns the clamped time itself, so the velocity is a
 * constant 1.
 */
#include "core/curves/Motion.h"

#include <algorithm>

namespace game {

float Motion::Get(float t) const {
    return Clamp01(t);
}

float Motion::GetVelocity(float t) const {
    return 1;
}

float Motion::Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace game

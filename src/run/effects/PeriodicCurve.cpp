/*
 * Turns elapsed time into a repeating curve sample.
 */
#include "run/effects/PeriodicCurve.h"

#include "engine/time/Time.h"

namespace game::PeriodicCurve {

float Advance(float& timer, float period, const engine::AnimationCurve& curve) {
    timer += engine::Time::Delta();
    if (period <= 0) {
        timer = 0;
        return curve.Evaluate(0);
    }
    // Subtracting keeps the overshoot: with a period of 1, 1.02 becomes 0.02.
    if (timer >= period) timer -= period;
    return curve.Evaluate(timer / period);
}

}  // namespace game::PeriodicCurve

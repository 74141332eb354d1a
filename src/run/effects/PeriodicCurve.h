#pragma once
#include "engine/math/AnimationCurve.h"

namespace game::PeriodicCurve {

/// Advances `timer` by the frame time, wraps it by `period` and samples `curve` at the fraction of the period.
/// A period of 0 or less holds the curve at its start rather than dividing by it.
float Advance(float& timer, float period, const engine::AnimationCurve& curve);

}  // namespace game::PeriodicCurve

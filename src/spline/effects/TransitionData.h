#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Describe.h"

namespace game {

/// How a zone's look blends in: over a distance, by a weight curve of the fraction run.
class TransitionData {
    DESCRIBED_RECORD(TransitionData);

public:
    float lengthMeters = 0;
    engine::AnimationCurve transitionCurve;
};

}  // namespace game

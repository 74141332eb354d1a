/*
 * Describes the blend distance and the weight curve as fields.
 */
#include "spline/effects/TransitionData.h"

#include "engine/reflect/MathFieldTraits.h"

namespace game {

DESCRIBE(TransitionData, void) {
    FIELD(lengthMeters);
    FIELD(transitionCurve);
}

}  // namespace game

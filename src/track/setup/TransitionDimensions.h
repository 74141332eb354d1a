#pragma once
#include "engine/reflect/Describe.h"

namespace game {

/// The lengths of one theme transition.
class TransitionDimensions {
    DESCRIBED_RECORD(TransitionDimensions);

public:
    /// Metres of the transition's own zone tracks.
    float transitionLength = 0;
    /// Metres after the transition before the next is due; also caps the rest of the interrupted zone.
    float exitZoneLength = 0;
    /// Leading skippable transitions may be passed over at the start of a run.
    bool isSkippable = false;
};

}  // namespace game

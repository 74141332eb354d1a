#pragma once
#include "engine/math/MathTypes.h"
#include "trackobjects/base/TrackObjectCollision.h"

namespace game {

/// A carriage's collision template: its length and where its pickup row runs.
class TrainCarriageCollision : public TrackObjectCollision {
    DESCRIBED(TrainCarriageCollision);

public:
    float carriageLength = 0;
    /// In the carriage body's space: where the pickup row starts.
    engine::Vector3 carriagePickupOffset{0};
    /// The length the row's fractions are measured over.
    float carriagePickupLength = 0;
};

}  // namespace game

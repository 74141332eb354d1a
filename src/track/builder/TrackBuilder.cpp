#include "track/builder/TrackBuilder.h"

#include "track/matrix/TrackLayerMatrix.h"

namespace game {

DESCRIBE(TrackBuilder, engine::Component) {
    FIELD(laneItemMatrix);
    FIELD(boostLayerMatrix);
}

}  // namespace game

#pragma once
#include "engine/reflect/Describe.h"
#include "track/layer/LayerCategory.h"

namespace game {

/// One stretch of the endless track in one theme: how long it is and which lane items it wants.
class ZoneDimensions {
    DESCRIBED_RECORD(ZoneDimensions);

public:
    /// Metres: the target of the zone's set piece and tracks; spacers come on top.
    float approxZoneLength = 0;
    /// Authored; nothing reads it.
    float approxZoneTransitionLength = 0;
    LayerCategory laneItemsRequire = LayerCategory::None;
    /// Excluded in every query of the zone.
    LayerCategory laneItemsExclude = LayerCategory::None;
};

}  // namespace game

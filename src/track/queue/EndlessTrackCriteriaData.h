/*
 * Holds the layer, category and path filters of one queue query, which QueueConstructor copies
 * field by field into its own Query beside the target length and count.
 */
#pragma once
#include <string>

#include "engine/reflect/Describe.h"
#include "track/layer/LayerCategory.h"
#include "track/layer/TrackCategory.h"
#include "track/queue/QueueFlags.h"

namespace game {

/// One query of the queue constructor, authored in transitions and settings.
class EndlessTrackCriteriaData {
    DESCRIBED_RECORD(EndlessTrackCriteriaData);

public:
    // With both flags set, a track qualifies only when a lane item layer and a base mesh layer
    // both offer it.
    LayerType layersRequired = LayerType::LaneItems | LayerType::BaseMeshes;
    ErrorReport errorReporting = ErrorReport::Any;
    TrackCategory trackCatsRequire = TrackCategory::None;
    TrackCategory trackCatsExclude = TrackCategory::None;
    // An empty path filter lets every layer path through.
    std::string laneItemPathContains;
    LayerCategory laneItemsRequire = LayerCategory::None;
    LayerCategory laneItemsExclude = LayerCategory::None;
    std::string baseMeshPathContains;
    LayerCategory baseMeshesRequire = LayerCategory::None;
    LayerCategory baseMeshesExclude = LayerCategory::None;
    // Decorations and boost layers are optional: when no layer passes these filters, the queue is
    // still filled.
    LayerCategory decorationsRequire = LayerCategory::None;
    LayerCategory decorationsExclude = LayerCategory::None;
    LayerCategory boostLayerRequire = LayerCategory::None;
    LayerCategory boostLayerExclude = LayerCategory::None;
};

}  // namespace game

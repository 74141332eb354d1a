/*
 * Registers the criteria record's fields and two flag enums with the reflection system. The last
 * function turns a set of layer rejection flags into text with the engine's enum helper.
 */
#include "track/queue/QueueFlags.h"

#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "track/queue/EndlessTrackCriteriaData.h"

namespace game {

DESCRIBE(EndlessTrackCriteriaData, void) {
    FIELD(layersRequired);
    FIELD(errorReporting);
    FIELD(trackCatsRequire);
    FIELD(trackCatsExclude);
    FIELD(laneItemPathContains);
    FIELD(laneItemsRequire);
    FIELD(laneItemsExclude);
    FIELD(baseMeshPathContains);
    FIELD(baseMeshesRequire);
    FIELD(baseMeshesExclude);
    FIELD(decorationsRequire);
    FIELD(decorationsExclude);
    FIELD(boostLayerRequire);
    FIELD(boostLayerExclude);
}

DESCRIBE_ENUM(LayerType, None, LaneItems, BaseMeshes);

DESCRIBE_ENUM(LayerRejection, None, LayerCategoryRequirementsNotMet, LayerCategoryExcluded,
              NoCacheForSpecifiedTrackPath, LayerPathDidNotMatchSpec, TrackCategoryRequirementsNotMet,
              TrackCategoriesExcluded, TracksNotInAvailableList, ThemeExcluded, NoRequiredTheme);

// Several reasons can be set at once: LayerCategoryExcluded | ThemeExcluded (2 | 512 = 514) lists
// both names.
std::string ToString(LayerRejection reasons) {
    return engine::EnumFlagsToString(reasons);
}

}  // namespace game

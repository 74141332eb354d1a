#include "track/queue/QueueFlags.h"

#include <array>
#include <utility>

#include "engine/reflect/Describe.h"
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

std::string ToString(LayerRejection reasons) {
    static constexpr std::array<std::pair<LayerRejection, const char*>, 9> kNames{{
        {LayerRejection::LayerCategoryRequirementsNotMet, "LayerCategoryRequirementsNotMet"},
        {LayerRejection::LayerCategoryExcluded, "LayerCategoryExcluded"},
        {LayerRejection::NoCacheForSpecifiedTrackPath, "NoCacheForSpecifiedTrackPath"},
        {LayerRejection::LayerPathDidNotMatchSpec, "LayerPathDidNotMatchSpec"},
        {LayerRejection::TrackCategoryRequirementsNotMet, "TrackCategoryRequirementsNotMet"},
        {LayerRejection::TrackCategoriesExcluded, "TrackCategoriesExcluded"},
        {LayerRejection::TracksNotInAvailableList, "TracksNotInAvailableList"},
        {LayerRejection::ThemeExcluded, "ThemeExcluded"},
        {LayerRejection::NoRequiredTheme, "NoRequiredTheme"},
    }};
    std::string text;
    for (const auto& [flag, name] : kNames) {
        if (!HasAny(reasons, flag)) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "None" : text;
}

}  // namespace game

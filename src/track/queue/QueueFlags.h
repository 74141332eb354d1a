#pragma once
#include <cstdint>
#include <string>

#include "core/records/FlagEnum.h"

namespace game {

/// Layer kinds a queued piece must get.
enum class LayerType : uint32_t { None = 0, LaneItems = 1, BaseMeshes = 2 };

/// Which failures of a query are logged.
enum class ErrorReport : uint32_t {
    None = 0,
    NoLaneItemsAvailable = 1,
    NoTracksAvailable = 2,
    LaneItemsRepeated = 4,
    Any = 65535,
};

/// Why the layer filter left a layer out.
enum class LayerRejection : uint32_t {
    None = 0,
    LayerCategoryRequirementsNotMet = 1,
    LayerCategoryExcluded = 2,
    NoCacheForSpecifiedTrackPath = 16,
    LayerPathDidNotMatchSpec = 32,
    TrackCategoryRequirementsNotMet = 64,
    TrackCategoriesExcluded = 128,
    TracksNotInAvailableList = 256,
    ThemeExcluded = 512,
    NoRequiredTheme = 1024,
};

template <>
struct IsFlagEnum<LayerType> : std::true_type {};
template <>
struct IsFlagEnum<ErrorReport> : std::true_type {};
template <>
struct IsFlagEnum<LayerRejection> : std::true_type {};

/// The names of the set flags joined by ", ", or "None".
std::string ToString(LayerRejection reasons);

}  // namespace game

#pragma once
#include <cstdint>
#include <string>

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

template <class E>
constexpr E FlagOr(E a, E b) {
    return static_cast<E>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
template <class E>
constexpr bool HasAny(E a, E b) {
    return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

constexpr LayerType operator|(LayerType a, LayerType b) {
    return FlagOr(a, b);
}
constexpr ErrorReport operator|(ErrorReport a, ErrorReport b) {
    return FlagOr(a, b);
}
constexpr LayerRejection operator|(LayerRejection a, LayerRejection b) {
    return FlagOr(a, b);
}

/// The names of the set flags joined by ", ", or "None".
std::string ToString(LayerRejection reasons);

}  // namespace game

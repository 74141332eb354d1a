#pragma once
#include <cstdint>
#include <string>

#include "core/records/FlagEnum.h"

namespace game {

/// Why a layer does not serve a track piece; a set of flags.
enum class SkippedReason : uint32_t {
    None = 0,
    IgnoredInMatrix = 1,
    NotEnabledForAnyMatrixTrackSets = 2,
    ValidTracksArentInTrackSet = 4,
    NoCompatibleTracks = 8,
    NoSimilarTrackLengths = 16,
    NoEnabledLayerConfigs = 32,
    NoRequiredThemesUsed = 64,
    AllThemeContextsExcluded = 128,
    Unknown = 0x40000000,
};

template <>
struct IsFlagEnum<SkippedReason> : std::true_type {};

/// The names of the set flags joined by ", ", or "None".
std::string ToString(SkippedReason reasons);

}  // namespace game

#pragma once
#include <cstdint>
#include <string>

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

constexpr SkippedReason operator|(SkippedReason a, SkippedReason b) {
    return static_cast<SkippedReason>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr SkippedReason operator&(SkippedReason a, SkippedReason b) {
    return static_cast<SkippedReason>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr SkippedReason operator~(SkippedReason a) {
    return static_cast<SkippedReason>(~static_cast<uint32_t>(a));
}

/// The names of the set flags joined by ", ", or "None".
std::string ToString(SkippedReason reasons);

}  // namespace game

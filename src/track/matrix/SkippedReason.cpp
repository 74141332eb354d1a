#include "track/matrix/SkippedReason.h"

#include <array>
#include <utility>

namespace game {

std::string ToString(SkippedReason reasons) {
    static constexpr std::array<std::pair<SkippedReason, const char*>, 9> kNames{{
        {SkippedReason::IgnoredInMatrix, "IgnoredInMatrix"},
        {SkippedReason::NotEnabledForAnyMatrixTrackSets, "NotEnabledForAnyMatrixTrackSets"},
        {SkippedReason::ValidTracksArentInTrackSet, "ValidTracksArentInTrackSet"},
        {SkippedReason::NoCompatibleTracks, "NoCompatibleTracks"},
        {SkippedReason::NoSimilarTrackLengths, "NoSimilarTrackLengths"},
        {SkippedReason::NoEnabledLayerConfigs, "NoEnabledLayerConfigs"},
        {SkippedReason::NoRequiredThemesUsed, "NoRequiredThemesUsed"},
        {SkippedReason::AllThemeContextsExcluded, "AllThemeContextsExcluded"},
        {SkippedReason::Unknown, "Unknown"},
    }};
    std::string text;
    for (const auto& [flag, name] : kNames) {
        if ((reasons & flag) == SkippedReason::None) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "None" : text;
}

}  // namespace game

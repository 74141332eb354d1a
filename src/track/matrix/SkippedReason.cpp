/*
 * Registers the flag names and prints combined values with them, so 12 becomes
 * "ValidTracksArentInTrackSet, NoCompatibleTracks".
 */
#include "track/matrix/SkippedReason.h"

#include "engine/reflect/Enum.h"

namespace game {

DESCRIBE_ENUM(SkippedReason, None, IgnoredInMatrix, NotEnabledForAnyMatrixTrackSets, ValidTracksArentInTrackSet,
              NoCompatibleTracks, NoSimilarTrackLengths, NoEnabledLayerConfigs, NoRequiredThemesUsed,
              AllThemeContextsExcluded, Unknown);

std::string ToString(SkippedReason reasons) {
    return engine::EnumFlagsToString(reasons);
}

}  // namespace game

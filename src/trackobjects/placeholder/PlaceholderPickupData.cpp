/*
 * Lists the models that a pickup slot may need for the asset pool, and swaps its model paths for
 * mirrored ones when the track is flipped.
 */
#include "trackobjects/placeholder/PlaceholderPickupData.h"

#include "track/system/TrackSystemHelper.h"

namespace game {

DESCRIBE(PlaceholderPickupData, TrackObjectData) {
    FIELD(validPickupModels);
    FIELD(fallbackPickupModel);
    FIELD(pickupSelectionRange);
}

void PlaceholderPickupData::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) {
    for (const std::string& path : validPickupModels) AddAssetRequirement(counts, path, 1);
    if (!fallbackPickupModel.empty()) AddAssetRequirement(counts, fallbackPickupModel, 1);
}

void PlaceholderPickupData::MirrorAboutSpline() {
    TrackObjectData::MirrorAboutSpline();
    std::string mirrored;
    for (std::string& path : validPickupModels) {
        // A path without a mirrored counterpart stays as it is, and the order of the list never
        // changes.
        if (TrackSystemHelper::TryMirrorAssetPath(path, mirrored)) path = mirrored;
    }
    if (TrackSystemHelper::TryMirrorAssetPath(fallbackPickupModel, mirrored)) fallbackPickupModel = mirrored;
}

}  // namespace game

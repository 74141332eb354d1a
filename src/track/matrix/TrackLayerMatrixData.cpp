#include "track/matrix/TrackLayerMatrixData.h"

#include "core/validation/ValidationException.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(TrackLayerMatrixData::TrackSetEntry, void) {
    FIELD(name);
    FIELD(tracks);
}

DESCRIBE(TrackLayerMatrixData::LayerEntry, void) {
    FIELD(trackLayerPath);
    FIELD(ignoreLayer);
    FIELD(enabled);
}

DESCRIBE(TrackLayerMatrixData, engine::Component) {
    FIELD(trackSets);
    FIELD(layers);
}

void TrackLayerMatrixData::ValidateEntryCount() const {
    for (const LayerEntry& entry : layers) {
        if (entry.enabled.size() == trackSets.size()) continue;
        throw ValidationException("Track Set number(" + std::to_string(trackSets.size()) +
                                      ") does not match Layer entry information (" +
                                      std::to_string(entry.enabled.size()) +
                                      ")! Has SVN been merged? You will need to revert any merge, and re-apply your "
                                      "changes.",
                                  &GetSceneObject());
    }
}

}  // namespace game

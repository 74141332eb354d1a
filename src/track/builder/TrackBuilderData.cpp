/*
 * Describes the builder's settings fields to the engine's reflection and checks the track set,
 * stopping at the first entry whose template path is empty.
 */
#include "track/builder/TrackBuilderData.h"

#include <string>

#include "core/validation/ValidationException.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(TrackBuilderData, engine::Component) {
    FIELD(trackSet);
    FIELD(laneitemMatrixPath);
    FIELD(boostLayerMatrixPath);
    FIELD(baseMeshMatrixPath);
    FIELD(decorationMatrixPath);
    FIELD(trackNodesAhead);
    FIELD(trackNodesBehind);
}

void TrackBuilderData::RunValidation() {
    const TrackSet* set = trackSet.Get();
    // An unset track set passes without error, so success here does not mean that a set exists.
    if (set == nullptr) return;
    for (size_t i = 0; i < set->entries.size(); ++i) {
        if (!set->entries[i].trackTemplatePath.empty()) continue;
        throw ValidationException("TrackSet " + set->GetSceneObject().GetName() +
                                      " has an empty track template at entry " + std::to_string(i),
                                  &set->GetSceneObject());
    }
}

}  // namespace game

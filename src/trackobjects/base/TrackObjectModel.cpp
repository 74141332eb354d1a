#include "trackobjects/base/TrackObjectModel.h"

#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(TrackObjectModel, engine::Component) {
    FIELD(visualiseCollisionObj);
}

void TrackObjectModel::RunValidation() {
    // The engine has no mesh colliders to refuse; what remains to check is that every mesh is there.
    ValidationUtility::CheckMissingMeshes(GetSceneObject());
}

}  // namespace game

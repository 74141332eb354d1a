/*
 * Registers the breakable placement type, which has no fields of its own, and rejects at
 * validation any placement that lacks either template path.
 */
#include "trackobjects/breakable/BreakableObjectData.h"

#include "core/validation/ValidationException.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(BreakableObjectData, TrackObjectData) {}

void BreakableObjectData::RunValidation() {
    TrackObjectData::RunValidation();
    if (modelTemplatePath().empty() || collisionTemplatePath().empty()) {
        throw ValidationException("Expected a modelTemplatePath", &GetSceneObject());
    }
}

}  // namespace game

/*
 * Describes the authored parts of a breakable's model and checks them. A created instance without
 * its intact part is only logged, while validation throws at the first missing piece.
 */
#include "trackobjects/breakable/BreakableObjectModel.h"

#include "core/validation/ValidationException.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "track/system/TrackSystemHelper.h"

namespace game {

DESCRIBE(BreakableObjectModel, TrackObjectModel) {
    FIELD(original);
    FIELD(broken);
    FIELD(sfx);
    FIELD(particlesName);
    FIELD(particlePlaceholder);
}

// Templates are exempt from the check. On an instance the gap is logged and not thrown, and the
// track view copes because it tests each part for null before switching it.
void BreakableObjectModel::OnCreated() {
    TrackObjectModel::OnCreated();
    if (original.Get() == nullptr && !GetSceneObject().IsTemplate()) {
        engine::Log::Error("[Track] BreakableObjectModel is not setup on template: {}",
                           TrackSystemHelper::TryGetTemplatePath(&GetSceneObject()));
    }
}

// The base checks run first, and the first failure ends the run. The broken part and the sound are
// optional, so neither is checked here.
void BreakableObjectModel::RunValidation() {
    TrackObjectModel::RunValidation();
    if (original.Get() == nullptr) {
        throw ValidationException("Original model is not setup on BreakableObjectModel", &GetSceneObject());
    }
    if (particlePlaceholder.Get() == nullptr) {
        throw ValidationException(
            "particlePlaceholder is not setup on BreakableObjectModel to determine which way to fire particles on "
            "break",
            &GetSceneObject());
    }
    if (particlesName.empty()) throw ValidationException("Particles haven't been chosen.", &GetSceneObject());
}

}  // namespace game

#pragma once
#include "core/validation/ValidationUtility.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

/// The root of a pooled model template of a track object.
class TrackObjectModel : public engine::Component, public ValidationUtility::IValidatable {
    DESCRIBED(TrackObjectModel);

public:
    /// Authoring: a collision drawn with the model's gizmos.
    engine::Ref<engine::SceneObject> visualiseCollisionObj;

    /// Every mesh must be present.
    void RunValidation() override;
    /// Editor drawing; the base draws nothing.
    virtual void DrawGizmos(bool selected) {}
};

}  // namespace game

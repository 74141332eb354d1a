#pragma once
#include "engine/math/MathTypes.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class TrackLayer;
class ITrackObjectData;

/// The authoring view of one object of a layer template: while content is edited it keeps the object's data
/// consistent with where the object stands, and shows it in place.
class ITrackObjectLayerView {
public:
    virtual ~ITrackObjectLayerView() = default;

    /// The nearest layer above the object, or null.
    virtual TrackLayer* parent() = 0;
    virtual engine::Component& viewComponent() = 0;
    virtual bool enabled() const = 0;
    virtual engine::SceneObject& sceneObject() const = 0;
    virtual void SetData(ITrackObjectData* data) = 0;
    /// Snaps the object, writes the derived data and names the object; rebuilds the preview too when asked.
    virtual void RefreshAll(bool includeVisualisation) = 0;
    /// The z extent of a template's meshes and boxes at the data's offset, widened to hold 0.
    virtual void CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min, float& max) = 0;
};

}  // namespace game

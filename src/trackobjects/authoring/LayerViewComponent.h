#pragma once
#include <string_view>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "trackobjects/authoring/ITrackObjectLayerView.h"

namespace game {

class TrackLayer;
class ITrackObjectData;

/// What every authoring view does alike, whatever its data: it finds the layer above it, refreshes itself each
/// frame while content is edited, snaps onto its spline and tells whether the layer shows its object.
class LayerViewComponent : public engine::Component, public ITrackObjectLayerView {
    DESCRIBED(LayerViewComponent);

public:
    // ITrackObjectLayerView
    TrackLayer* parent() override;
    engine::Component& viewComponent() override { return *this; }
    bool enabled() const override { return IsEnabled(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }
    void RefreshAll(bool includeVisualisation) override;

    void OnFrame() override;

    /// Looks the nearest layer above the view up again, inactive templates included.
    void RefreshParent();
    virtual void RefreshName() = 0;
    virtual void RefreshData() = 0;
    virtual void RefreshVisualisation() = 0;
    /// Whether the layer shows the configuration and quality that the object belongs to; always when the layer
    /// has no configurations.
    bool IsConfigActive();

protected:
    /// The data served, seen through the interface.
    virtual ITrackObjectData* layerData() = 0;

    /// `cached`, or else the first data of type `T` on the view's object or below it, which is then kept.
    template <class T>
    T* FindData(engine::Ref<T>& cached) {
        if (cached.Get() == nullptr) cached = engine::Ref<T>(GetSceneObject().FindComponentInChildren<T>(true));
        return cached.Get();
    }

    /// Moves and turns the view onto the parent layer's spline `splineName`, and gives its sideways and vertical
    /// offset from it and its distance along it; false, leaving the view where it is, without a layer or when
    /// the view lies beyond the spline's ends.
    bool SnapOntoSpline(std::string_view splineName, engine::Vector2& offset, float& distance);

private:
    engine::Ref<TrackLayer> m_Parent;
};

}  // namespace game

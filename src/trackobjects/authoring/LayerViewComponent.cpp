/*
 * Keeps an authoring view in step with its layer while content is edited. Each editing frame runs
 * a full refresh, which finds the layer first and then calls the derived class's name, data and
 * preview steps in that order.
 */
#include "trackobjects/authoring/LayerViewComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "track/layer/TrackLayer.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

DESCRIBE(LayerViewComponent, engine::Component) {
    FIELD(m_Parent);
}

TrackLayer* LayerViewComponent::parent() {
    // A missing layer is not remembered as missing: each call searches again until one is found.
    if (m_Parent.Get() == nullptr) RefreshParent();
    return m_Parent.Get();
}

void LayerViewComponent::RefreshParent() {
    const engine::SceneObject* above = GetSceneObject().GetParent();
    m_Parent = engine::Ref<TrackLayer>(above != nullptr ? above->FindComponentInParent<TrackLayer>(true) : nullptr);
}

void LayerViewComponent::OnFrame() {
    if (engine::World::Get().IsEditing()) RefreshAll(true);
}

void LayerViewComponent::RefreshAll(bool includeVisualisation) {
    // Looked up anew even when cached, since the object may have been moved under another layer.
    RefreshParent();
    RefreshName();
    RefreshData();
    if (includeVisualisation) RefreshVisualisation();
}

bool LayerViewComponent::IsConfigActive() {
    TrackLayer* layer = parent();
    ITrackObjectData* data = layerData();
    // Without a layer, data or configurations there is nothing to filter by, so the object counts
    // as shown.
    if (layer == nullptr || data == nullptr || layer->configurationCount() == 0) return true;
    // One shared bit is enough: mask 0100 against configurations 0110 leaves 0100, a match. The
    // quality must match too.
    const bool inConfig = (layer->visualisationConfigMask & data->activeConfigs()) != 0;
    const bool atQuality = (static_cast<uint32_t>(data->activeQualityFlags()) &
                            static_cast<uint32_t>(FlagOf(layer->visualisationQuality))) != 0;
    return inConfig && atQuality;
}

bool LayerViewComponent::SnapOntoSpline(std::string_view splineName, engine::Vector2& offset, float& distance) {
    TrackLayer* layer = parent();
    if (layer == nullptr) return false;
    engine::Transform& transform = GetTransform();
    // The new pose goes into locals first, so a failed snap leaves the transform untouched.
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (!TrackObjectLayerView::CalcTrackObjectSplineOffset(*layer, splineName, transform.GetPosition(),
                                                           transform.GetRotation(), position, rotation, offset,
                                                           distance)) {
        return false;
    }
    transform.SetPositionAndRotation(position, rotation);
    return true;
}

}  // namespace game

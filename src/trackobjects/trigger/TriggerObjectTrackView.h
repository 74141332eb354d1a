/*
 * Declares the view that ties a trigger's data to a box collider in the scene. The collider is
 * found or made on creation and outlives a binding, while track and data are set on binding and
 * cleared on removal. The accessors for those two therefore give null between bindings.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectData.h"

namespace engine {
class BoxCollider;
}

namespace game {

class TrackBase;
class TriggerObjectData;

/// A trigger's view: its own box collider, named, tagged and layered after the data. It takes nothing from the
/// pools.
class TriggerObjectTrackView : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(TriggerObjectTrackView);

public:
    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }

    ITrackObjectData* iData() const override;
    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    // Empty because the box belongs to the view's own object, so nothing has to be loaded or
    // released as the distance changes.
    void UpdateAssetsInRangeV2(float, float, float) override {}
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;

    void OnCreated() override;
    void OnPickupStateChanged(ePickups pickup, bool newState);

    TriggerObjectData* data() const;
    engine::BoxCollider* trigger() const;
    TrackBase* track() const;
    // The spline's own parameter, converted from a distance; it keeps its last value after removal
    // or a failed spline lookup.
    float trackSplineTf() const { return m_TrackSplineTf; }
    float trackLayerScale() const { return m_TrackLayerScale; }

private:
    engine::Ref<TriggerObjectData> m_Data;
    engine::Ref<engine::BoxCollider> m_Trigger;
    engine::Ref<TrackBase> m_Track;
    float m_TrackSplineTf = 0;
    // Kept from binding because the range check needs it later.
    float m_TrackLayerScale = 1;
    std::vector<TrackObjectData::PickupDelegate> m_PickupDelegates;
};

}  // namespace game

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

class AssetToken;
class IBakedSpline;
class TrackBase;
class TrackLayerCache;
class TrackObjectCollision;
class TrackObjectModel;

/// The view of a plain obstacle, and the base of the views that place one model and one collision on a spline:
/// it stands at the data's offset from its spline point and holds its assets while the object is in asset range.
class TrackObjectTrackView : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(TrackObjectTrackView);

public:
    // ITrackView
    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }

    // ITrackObjectTrackView
    ITrackObjectData* iData() const override;
    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;

    /// A model or a collision is held.
    virtual bool hasModels() const { return modelToken != nullptr || collisionToken != nullptr; }
    /// Shows or hides the view when a power that its rules name starts or ends.
    virtual void OnPickupStateChanged(ePickups pickup, bool newState);
    /// Editor drawing: a marker sphere unless track gizmos are hidden.
    virtual void DrawGizmos(bool selected);

    TrackObjectData* data() const { return m_Data.Get(); }
    TrackBase* parentTrack() const;
    TrackLayerCache* trackLayerCache() const { return m_TrackLayerCache; }
    IThemedAssetPool* globalAssetPool() const { return m_GlobalAssetPool; }
    /// The piece's baked spline the object sits on; shared, since the piece's cache drops it when the piece moves.
    const std::shared_ptr<IBakedSpline>& spline() const { return m_Spline; }
    TrackObjectModel* model() const;
    TrackObjectCollision* collision() const;
    float trackLayerScale() const { return m_TrackLayerScale; }
    /// Metres along the spline.
    float trackSplineDist() const { return m_TrackSplineDist; }
    float trackSplineTf() const { return m_TrackSplineTf; }

protected:
    virtual void TakeModel();
    virtual void ReturnModel();

    AssetToken* modelToken = nullptr;
    AssetToken* collisionToken = nullptr;

private:
    engine::Ref<TrackObjectData> m_Data;
    engine::Ref<TrackBase> m_ParentTrack;
    TrackLayerCache* m_TrackLayerCache = nullptr;
    IThemedAssetPool* m_GlobalAssetPool = nullptr;
    std::shared_ptr<IBakedSpline> m_Spline;
    engine::Ref<TrackObjectModel> m_Model;
    engine::Ref<TrackObjectCollision> m_Collision;
    float m_TrackLayerScale = 1;
    float m_TrackSplineDist = 0;
    float m_TrackSplineTf = 0;
    std::vector<TrackObjectData::PickupDelegate> m_PickupDelegates;
};

}  // namespace game

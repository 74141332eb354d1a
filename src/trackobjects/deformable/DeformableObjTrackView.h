/*
 * Declares a view that is bound to a track, takes and returns pooled assets by distance, and is
 * unbound again. OnAppliedToTrackV2 must come before the range updates, which do nothing without
 * data and spline. The model token decides whether assets count as held.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

class AssetToken;
class DeformableObjData;
class DeformableObjModel;
class IBakedSpline;
class TrackBase;
class TrackRefBase;

/// A deformable's view: placed like a plain obstacle, but the collision stretches with the layer as the model does.
class DeformableObjTrackView : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(DeformableObjTrackView);

public:
    static constexpr const char* kCurvedTrackMessage = "Deformable objects aren't yet supported on curved track";

    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }

    ITrackObjectData* iData() const override;
    /// Throws `std::logic_error` on a curved spline.
    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;

    // The model token alone is enough: TakeModel takes no collision without a model, and
    // ReturnModel clears both.
    bool hasModel() const { return m_ModelToken != nullptr; }
    /// Throws `std::logic_error` on a curved spline.
    void TakeModel();
    void ReturnModel();
    void OnPickupStateChanged(ePickups pickup, bool newState);
    void OnLayerBuilt(TrackRefBase&, float, float, float) {}
    void DrawGizmos(bool selected);

    DeformableObjData* data() const;
    DeformableObjModel* model() const;
    engine::SceneObject* collisionObject() const;

private:
    engine::Ref<DeformableObjData> m_Data;
    // Null before binding, after removal, or when the track has no spline of the placement's name.
    std::shared_ptr<IBakedSpline> m_Spline;
    float m_TrackLayerDistanceOffset = 0;
    float m_TrackLayerScale = 1;
    // Borrowed from the caller of OnAppliedToTrackV2, so the pool must outlive the binding.
    IThemedAssetPool* m_GlobalAssetPool = nullptr;
    // Tokens are handed back through Return() and not deleted here.
    AssetToken* m_ModelToken = nullptr;
    engine::Ref<DeformableObjModel> m_Model;
    AssetToken* m_CollisionToken = nullptr;
    engine::Ref<TrackBase> m_ParentTrack;
    // Kept so that removal can take back exactly the delegates that binding registered.
    std::vector<TrackObjectData::PickupDelegate> m_PickupDelegates;
};

}  // namespace game

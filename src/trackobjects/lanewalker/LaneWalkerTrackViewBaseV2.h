#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectData.h"

namespace engine {
class KitSpline;
}

namespace game {

class IBakedSpline;
class LaneWalkerDataV2;
class TrackBase;

/// The base of the walker and train views. The walker's model follows the player's distance each frame while in
/// asset range; its collision lies still at the intersection, stretched, for the whole binding.
class LaneWalkerTrackViewBaseV2 : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(LaneWalkerTrackViewBaseV2);

public:
    /// Which assets a placement moves: the model only, or the model and the collision.
    enum class UpdateType : int32_t { Model = 0, Collision = 1 };

    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }

    ITrackObjectData* iData() const override;
    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;

    virtual void UpdateModels() {}
    virtual void UpdateCollision() {}
    virtual void SetModelsActive(bool active);
    virtual void DrawLaneWalkerGizmos(bool selected) {}
    /// Places the assets `distanceTravelled` into the walk, at `curveDistance` along `curve`, stretched by `scaleZ`.
    virtual void UpdateModelPosition(UpdateType update, float distanceTravelled, float curveDistance,
                                     engine::KitSpline* curve, float scaleZ);
    virtual bool HasModels() const;
    virtual void TakeModels();
    virtual void ReturnModels();
    void OnPickupStateChanged(ePickups pickup, bool newState);

    LaneWalkerDataV2* data() const;
    TrackBase* parentTrack() const;
    IThemedAssetPool* globalAssetPool() const { return m_GlobalAssetPool; }
    float trackLayerScale() const { return m_TrackLayerScale; }
    engine::KitSpline* currentSpline() const;
    float currentSplineDistance() const { return m_CurrentSplineDistance; }
    engine::KitSpline* startSpline() const;
    float startSplineDistance() const { return m_StartSplineDistance; }
    float startRemainder() const { return m_StartRemainder; }
    float activatorDistance() const { return m_ActivatorDistance; }
    float totalDistance() const { return m_TotalDistance; }
    engine::KitSpline* intersectSpline() const;
    float intersectSplineDist() const { return m_IntersectSplineDist; }
    float intersectSplineTf() const { return m_IntersectSplineTf; }

protected:
    /// The baked copy of a spline reached by walking, from the piece that owns it.
    std::shared_ptr<IBakedSpline> BakedSplineOf(engine::KitSpline* spline) const;

private:
    engine::Ref<LaneWalkerDataV2> m_Data;
    engine::Ref<engine::KitSpline> m_CurrentSpline;
    float m_CurrentSplineDistance = 0;
    engine::Ref<engine::KitSpline> m_StartSpline;
    float m_StartSplineDistance = 0;
    float m_StartRemainder = 0;
    float m_ActivatorDistance = 0;
    float m_TotalDistance = 0;
    engine::Ref<engine::KitSpline> m_IntersectSpline;
    float m_IntersectSplineDist = 0;
    float m_IntersectSplineTf = 0;
    IThemedAssetPool* m_GlobalAssetPool = nullptr;
    float m_TrackLayerScale = 1;
    engine::Ref<TrackBase> m_ParentTrack;
    std::vector<TrackObjectData::PickupDelegate> m_PickupDelegates;
};

}  // namespace game

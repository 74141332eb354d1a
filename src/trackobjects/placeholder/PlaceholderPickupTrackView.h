/*
 * Declares a view that holds one choice and at most one pool token for its slot. The state and the
 * index are set together by the selection and stay fixed until the next application, while the
 * token comes and goes with the asset range. The pool and cache pointers are borrowed and are
 * cleared on removal.
 */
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
class PlaceholderPickupData;

/// Shows the special pickup that the rationing chose for a slot, once the player is within the selection range.
class PlaceholderPickupTrackView final : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(PlaceholderPickupTrackView);

public:
    // Unselected is the only state from which the rationing is asked; the other three are final
    // until the view is applied again.
    enum class EState : int32_t { Unselected = 0, PickupChosen = 1, FallbackChosen = 2, None = 3 };

    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }
    ITrackObjectData* iData() const override;
    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;

    void OnPickupStateChanged(ePickups pickup, bool newState);
    void ReturnModel();

    EState state() const { return m_State; }
    int32_t chosenPickupIdx() const { return m_ChosenPickupIdx; }
    AssetToken* modelToken() const { return m_ModelToken; }
    float trackSplineDist() const { return m_TrackSplineDist; }

private:
    void Select(float distViewToVrok, float rangeAhead);
    void TakeModel();

    engine::Ref<PlaceholderPickupData> m_Data;
    float m_TrackSplineDist = 0;
    float m_TrackSplineTf = 0;
    TrackLayerCache* m_TrackLayerCache = nullptr;
    IThemedAssetPool* m_GlobalAssetPool = nullptr;
    // Null while no model is held. It is given back with Return and not deleted here.
    AssetToken* m_ModelToken = nullptr;
    /// Shared: the piece's cache drops it when the piece moves.
    std::shared_ptr<IBakedSpline> m_Spline;
    float m_TrackLayerScale = 1;
    // -1 both before selection and for a chosen fallback, so m_State has to tell the two apart. It
    // is a list index only in PickupChosen.
    int32_t m_ChosenPickupIdx = -1;
    engine::Ref<TrackBase> m_ParentTrack;
    EState m_State = EState::Unselected;
    std::vector<TrackObjectData::PickupDelegate> m_PickupDelegates;
};

}  // namespace game

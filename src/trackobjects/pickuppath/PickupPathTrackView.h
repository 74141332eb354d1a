#pragma once
#include <array>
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
class PickupPathData;

/// Holds one pooled pickup per position of a pickup path while that position is in the streaming window; sky
/// paths fill only inside the current boost stretch.
class PickupPathTrackView final : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(PickupPathTrackView);

public:
    /// The most pickups one view holds.
    static constexpr int32_t kMaxModels = 128;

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
    /// Returns every held pickup.
    void ReturnAllModels();

    int32_t modelCount() const { return m_ModelCount; }
    int32_t activeModels() const { return m_ActiveModels; }
    AssetToken* modelToken(int32_t slot) const { return m_ModelTokens[static_cast<size_t>(slot)]; }

private:
    /// Whether slot `slot` holds a pickup this frame.
    bool IsSlotWanted(int32_t slot, float distViewToVrok, float rangeAhead, float rangeBehind) const;
    void TakeSlot(int32_t slot);
    void ReturnSlot(int32_t slot);

    IThemedAssetPool* m_GlobalAssetPool = nullptr;
    engine::Ref<PickupPathData> m_Data;
    float m_TrackLayerScale = 1;
    float m_TrackLayerDistanceOffset = 0;
    float m_TrackLayerDistanceMax = 0;
    /// Shared: the piece's cache drops it when the piece moves.
    std::shared_ptr<IBakedSpline> m_Spline;
    engine::Ref<TrackBase> m_ParentTrack;
    std::array<AssetToken*, kMaxModels> m_ModelTokens{};
    std::array<bool, kMaxModels> m_ModelBoostEnabled{};
    int32_t m_ModelCount = 0;
    int32_t m_ActiveModels = 0;
    std::vector<TrackObjectData::PickupDelegate> m_PickupDelegates;
};

}  // namespace game

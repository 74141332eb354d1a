#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

class AssetToken;
class IBakedSpline;
class JumpPathData;

/// Lays pickups along the simulated jump arc of a jump path, one pooled model per point in range. A coin jump picks
/// its pickups per upgrade level and ends in a rationed special pickup.
class JumpPathTrackView final : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(JumpPathTrackView);

public:
    enum class PlaceholderPickupState : int32_t { PendingSelection = 0, PickupChosen = 1, NoPickup = 2 };
    enum class JumpPathState : int32_t { Pending = 0, Created = 1 };

    /// The points an arc is first given room for; long or dense arcs grow past it.
    static constexpr int32_t kMaxModels = 128;
    /// Seconds a view stays visible after its rules hide it.
    static constexpr float kDeactivateTime = 1.0f;

    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }
    ITrackObjectData* iData() const override;
    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;

    void OnCreated() override;
    void OnPickupStateChanged(ePickups pickup, bool newState);
    /// The delayed end of a hide: the rules decide again.
    void UpdatePickupBehvaiours();

    PlaceholderPickupState pickupState() const { return m_PickupState; }
    JumpPathState jumpPathState() const { return m_JumpPathState; }
    const std::string& placeholderPickup() const { return m_PlaceholderPickup; }
    const std::vector<engine::Vector3>& localJumpPos() const { return m_LocalJumpPos; }
    /// The token of arc point `index`, or none.
    AssetToken* modelToken(size_t index) const { return index < m_ModelTokens.size() ? m_ModelTokens[index] : nullptr; }
    /// How many models are held.
    int32_t heldModels() const;

private:
    void BuildArc(float distViewToVrok);
    void SelectPlaceholder(float distViewToVrok, float rangeAhead);
    /// The number of arc points that carry ordinary pickups.
    int32_t ArcPickupCount() const;
    bool IsPointInRange(size_t index, float distViewToVrok, float rangeAhead, float rangeBehind) const;
    void TakeModel(const std::string& path, size_t index, bool withArcRotation);
    void ReturnModel(size_t index);
    void ReturnAllModels();

    engine::Ref<JumpPathData> m_Data;
    float m_TrackLayerDistanceOffset = 0;
    float m_TrackLayerDistanceMax = 0;
    float m_TrackLayerScale = 1;
    float m_TrackSplineTf = 0;
    std::vector<AssetToken*> m_ModelTokens;
    std::vector<engine::Vector3> m_LocalJumpPos;
    std::vector<engine::Quaternion> m_LocalJumpRot;
    engine::Ref<TrackBase> m_ParentTrack;
    /// Shared: the piece's cache drops it when the piece moves.
    std::shared_ptr<IBakedSpline> m_Spline;
    IThemedAssetPool* m_GlobalAssetPool = nullptr;
    PlaceholderPickupState m_PickupState = PlaceholderPickupState::NoPickup;
    JumpPathState m_JumpPathState = JumpPathState::Pending;
    std::string m_PlaceholderPickup;
    std::vector<TrackObjectData::PickupDelegate> m_PickupDelegates;
};

}  // namespace game

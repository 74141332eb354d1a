#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "trackobjects/lanewalker/LaneWalkerTrackViewBaseV2.h"

namespace game {

class AssetToken;
class PickupBase;
class TrainCarriageCollision;
class TrainCarriageModel;
class TrainDataV2;

/// A train's view: every carriage taken on binding, laid out behind the reference point along the splines each
/// frame, and switched on a couple of carriages a frame so that a long train does not cost one frame all at once.
class TrainTrackViewV2 : public LaneWalkerTrackViewBaseV2 {
    DESCRIBED(TrainTrackViewV2);

public:
    static constexpr int32_t kMaxCarriages = 20;
    static constexpr int32_t kMaxCarriagesActivatedPerFrame = 1;
    static constexpr size_t kPickupCapacity = 200;

    TrainTrackViewV2();

    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;
    void SetModelsActive(bool active) override;
    void UpdateModelPosition(UpdateType update, float distanceTravelled, float curveDistance, engine::KitSpline* curve,
                             float scaleZ) override;
    bool HasModels() const override { return m_CarriageModels[0] != nullptr; }
    void TakeModels() override;
    void ReturnModels() override;

    TrainDataV2* trainData() const;
    /// The whole carriages held now, in train order; a carriage whose content is broken is left out.
    int32_t heldCarriages() const { return m_HeldCarriages; }
    TrainCarriageModel* carriageModel(int32_t index) const { return m_CarriageModels.at(static_cast<size_t>(index)); }
    TrainCarriageCollision* carriageCollision(int32_t index) const {
        return m_CarriageCollision.at(static_cast<size_t>(index));
    }
    const std::vector<PickupBase*>& pickups() const { return m_Pickups; }
    float totalCarriageLength() const { return m_TotalCarriageLength; }
    int32_t carriagesActivatedThisFrame() const { return m_CarriagesActivatedThisFrame; }

private:
    /// Gives back the model and collision in one slot and empties it.
    void ReturnCarriage(size_t slot);

    std::array<AssetToken*, kMaxCarriages> m_CarriageModelTokens{};
    std::array<AssetToken*, kMaxCarriages> m_CarriageCollisionTokens{};
    std::array<TrainCarriageModel*, kMaxCarriages> m_CarriageModels{};
    std::array<TrainCarriageCollision*, kMaxCarriages> m_CarriageCollision{};
    std::vector<AssetToken*> m_PickupModelTokens;
    std::vector<PickupBase*> m_Pickups;
    float m_TotalCarriageLength = 0;
    int32_t m_CarriagesActivatedThisFrame = 0;
    int32_t m_HeldCarriages = 0;
};

}  // namespace game

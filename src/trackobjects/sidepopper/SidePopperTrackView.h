#pragma once
#include <array>
#include <cstdint>

#include "trackobjects/base/TrackObjectTrackView.h"

namespace game {

class SidePopperCollision;
class SidePopperData;
class SidePopperModel;

/// A side popper's view: one model and one collision per carriage. The collisions are placed once, at the
/// placement point; the models cross the track with the player's distance.
class SidePopperTrackView : public TrackObjectTrackView {
    DESCRIBED(SidePopperTrackView);

public:
    static constexpr int32_t kMaxCarriages = 20;

    /// Which assets a layout moves.
    enum UpdateMode : int32_t { Models = 1, Collision = 2 };

    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool hasModels() const override { return m_CarriageCollision[0] != nullptr; }

    SidePopperData* popperData() const;
    /// Lays the carriages out with the player `distanceFromVrok` past the placement.
    void UpdateCarriages(float distanceFromVrok, int32_t mode);
    int32_t heldCarriages() const { return m_HeldCarriages; }
    SidePopperModel* carriageModel(int32_t index) const { return m_CarriageModels.at(static_cast<size_t>(index)); }
    SidePopperCollision* carriageCollision(int32_t index) const {
        return m_CarriageCollision.at(static_cast<size_t>(index));
    }

protected:
    void TakeModel() override;
    void ReturnModel() override;

private:
    std::array<AssetToken*, kMaxCarriages> m_CarriageModelTokens{};
    std::array<AssetToken*, kMaxCarriages> m_CarriageCollisionTokens{};
    std::array<SidePopperCollision*, kMaxCarriages> m_CarriageCollision{};
    std::array<SidePopperModel*, kMaxCarriages> m_CarriageModels{};
    int32_t m_HeldCarriages = 0;
};

}  // namespace game

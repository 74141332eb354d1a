#pragma once
#include <cstdint>

#include "engine/scene/Ref.h"
#include "trackobjects/base/TrackObjectTrackView.h"

namespace game {

class BreakableObjectCollision;
class BreakableObjectModel;

/// The view of a breakable: intact when bound, broken from the first contact until it is bound again, even when
/// its assets go back to their pools and come out again meanwhile.
class BreakableObjectTrackView : public TrackObjectTrackView {
    DESCRIBED(BreakableObjectTrackView);

public:
    static constexpr float kSFXVolume = 1;

    enum class eState : int32_t { Original = 0, Broken = 1 };

    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;

    eState state() const { return m_State; }
    BreakableObjectModel* breakableModel() const;
    BreakableObjectCollision* breakableCollision() const;

    /// Shows the part and the collision that `state` calls for.
    void UpdateActive(eState state);
    void OnBreakableCollision(BreakableObjectCollision& sender);

protected:
    void TakeModel() override;
    void ReturnModel() override;

private:
    eState m_State = eState::Original;
    engine::Ref<BreakableObjectModel> m_BreakableModel;
    engine::Ref<BreakableObjectCollision> m_BreakableCollision;
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "trackobjects/base/TrackObjectData.h"

namespace game {

/// A slot for a special pickup: when the player comes near, the rationing picks one of its candidate models, or
/// its fallback, or nothing.
class PlaceholderPickupData final : public TrackObjectData {
    DESCRIBED(PlaceholderPickupData);

public:
    /// Candidate model paths; each names a rationed kind.
    std::vector<std::string> validPickupModels;
    std::string fallbackPickupModel;
    /// Not consulted: the pickup manager's selection range serves every slot.
    float pickupSelectionRange = 60;

    bool visibleDuringBoost() const override { return false; }
    bool destroyOnBoostEnd() const override { return false; }
    /// One instance per candidate entry and one for the fallback.
    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    void MirrorAboutSpline() override;
};

}  // namespace game

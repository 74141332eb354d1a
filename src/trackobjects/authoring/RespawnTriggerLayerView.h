#pragma once
#include "trackobjects/authoring/TriggerObjectLayerView.h"

namespace game {

/// The authoring view of a respawn point: a trigger with a marker at the object's position.
class RespawnTriggerLayerView final : public TriggerObjectLayerView {
    DESCRIBED(RespawnTriggerLayerView);

public:
    std::string GetTrackObjectTypeName() const override { return "Respawn"; }
    void DrawGizmos(bool selected) override;
};

}  // namespace game

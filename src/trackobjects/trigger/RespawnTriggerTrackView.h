#pragma once
#include "engine/math/MathTypes.h"
#include "trackobjects/trigger/TriggerObjectTrackView.h"

namespace game {

class RespawnTriggerData;

/// A respawn trigger's view: the player reads where to come back from the trigger it enters.
class RespawnTriggerTrackView : public TriggerObjectTrackView {
    DESCRIBED(RespawnTriggerTrackView);

public:
    RespawnTriggerData* respawnData() const;
    /// The view's world position.
    engine::Vector3 GetRespawnPoint() const;
};

}  // namespace game

#pragma once
#include "trackobjects/trigger/TriggerObjectData.h"

namespace game {

/// A trigger on the respawn layer: where the player is put back after a crash.
class RespawnTriggerData : public TriggerObjectData {
    DESCRIBED(RespawnTriggerData);

public:
    static RespawnTriggerData& CreateRespawnZone();
};

}  // namespace game

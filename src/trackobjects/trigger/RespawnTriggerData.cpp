/*
 * Makes a respawn trigger: a preset named and tagged Respawn, on the respawn layer.
 */
#include "trackobjects/trigger/RespawnTriggerData.h"

namespace game {

DESCRIBE(RespawnTriggerData, TriggerObjectData) {}

RespawnTriggerData& RespawnTriggerData::CreateRespawnZone() {
    return CreatePreset<RespawnTriggerData>("Respawn", kRespawnZonesLayer, "Respawn");
}

}  // namespace game

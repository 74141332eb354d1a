/*
 * Takes the respawn point from the view's own transform, which binding has placed along the
 * spline.
 */
#include "trackobjects/trigger/RespawnTriggerTrackView.h"
#include "track/piece/TrackBase.h"

#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"
#include "trackobjects/trigger/RespawnTriggerData.h"

namespace game {

DESCRIBE(RespawnTriggerTrackView, TriggerObjectTrackView) {}

// Null when nothing is bound or the bound data is another kind of trigger.
RespawnTriggerData* RespawnTriggerTrackView::respawnData() const {
    return dynamic_cast<RespawnTriggerData*>(data());
}

engine::Vector3 RespawnTriggerTrackView::GetRespawnPoint() const {
    return GetTransform().GetPosition();
}

}  // namespace game

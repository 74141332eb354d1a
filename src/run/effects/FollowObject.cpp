/*
 * While the game runs, passes its transform and distance to the FollowManager for placing; without
 * a player or manager the object is left alone.
 */
#include "run/effects/FollowObject.h"

#include "engine/reflect/Describe.h"
#include "run/chase/FollowManager.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(FollowObject, engine::Component) {
    FIELD(m_Distance);
}

void FollowObject::OnFrame() {
    const VrokController* player = VrokController::Instance().Get();
    if (!player || !player->GameRunning()) return;
    if (FollowManager* trail = FollowManager::Instance().Get()) trail->UpdateDistance(m_Distance, GetTransform());
}

}  // namespace game

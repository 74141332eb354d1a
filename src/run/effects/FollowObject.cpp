#include "run/effects/FollowObject.h"

#include "engine/reflect/Describe.h"
#include "run/chase/FollowManager.h"
#include "run/flow/GameController.h"

namespace game {

DESCRIBE(FollowObject, engine::Component) {
    FIELD(m_Distance);
}

void FollowObject::OnFrame() {
    // TODO(run): VrokController::Instance()->GameRunning() (Endless, neither stopped nor damaged); Endless until
    // then.
    const GameController* game = GameController::Instance().Get();
    if (!game || game->state() != GameController::State::Endless) return;
    if (FollowManager* trail = FollowManager::Instance().Get()) trail->UpdateDistance(m_Distance, GetTransform());
}

}  // namespace game

#include "run/effects/FollowObject.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(FollowObject, engine::Component) {
    FIELD(m_Distance);
}

void FollowObject::OnFrame() {
    // TODO(run): while VrokController::Instance()->GameRunning(),
    // FollowManager::Instance()->UpdateDistance(m_Distance, GetTransform()).
}

}  // namespace game

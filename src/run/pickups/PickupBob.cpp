/*
 * Plays two curves against a clock that restarts at each enable, writing the results to the
 * object's own local transform.
 */
#include "run/pickups/PickupBob.h"

#include "engine/math/Quaternions.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(PickupBob, engine::Component) {
    FIELD(m_YAxisCurve);
    FIELD(m_YRotCurve);
}

void PickupBob::OnEnabled() {
    _animTime = 0;
}

void PickupBob::OnFrame() {
    _animTime += engine::Time::Delta();
    _scratchPos = glm::vec3(0, m_YAxisCurve.Evaluate(_animTime), 0);
    // Replaces the whole local position, x and z included, so any placement belongs on a parent.
    GetTransform().SetLocalPosition(_scratchPos);
    if (!m_YRotCurve.Keys().empty()) {
        GetTransform().SetLocalRotation(engine::Quaternions::Euler(0, m_YRotCurve.Evaluate(_animTime) * 360, 0));
    }
}

}  // namespace game

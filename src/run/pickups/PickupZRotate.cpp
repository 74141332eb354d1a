/*
 * Adds up frame time and sets the local roll to the curve's value at that time, multiplied by the
 * scale.
 */
#include "run/pickups/PickupZRotate.h"

#include "engine/math/Quaternions.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(PickupZRotate, engine::Component) {
    FIELD(m_ZRotate);
    FIELD(m_ZRotateScale);
}

void PickupZRotate::OnFrame() {
    _animTime += engine::Time::Delta();
    GetTransform().SetLocalRotation(engine::Quaternions::Euler(0, 0, m_ZRotate.Evaluate(_animTime) * m_ZRotateScale));
}

}  // namespace game

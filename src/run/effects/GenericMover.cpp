/*
 * Records the starting position and the span, then places the object from a periodic curve.
 */
#include "run/effects/GenericMover.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "run/effects/PeriodicCurve.h"

namespace game {

DESCRIBE(GenericMover, engine::Component) {
    FIELD(_axis);
    FIELD(_lowerDistance);
    FIELD(_upperDistance);
    FIELD(_movementTime);
    FIELD(_movementCurve);
}

void GenericMover::OnStarted() {
    m_Timer = 0;
    m_Root = GetTransform().GetLocalPosition();
    m_Span = _upperDistance - _lowerDistance;
}

void GenericMover::OnFrame() {
    const float v = PeriodicCurve::Advance(m_Timer, _movementTime, _movementCurve);
    // Measured from the fixed root, so no error builds up. With distances -1 and 3, a curve value
    // of 0.25 gives -1 + 0.25 * 4 = 0.
    GetTransform().SetLocalPosition(m_Root + _axis * (_lowerDistance + v * m_Span));
}

}  // namespace game

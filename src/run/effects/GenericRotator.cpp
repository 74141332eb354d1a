/*
 * Records the starting angles and the span, then sets the rotation from a periodic curve.
 */
#include "run/effects/GenericRotator.h"

#include "engine/math/Quaternions.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/effects/PeriodicCurve.h"

namespace game {

DESCRIBE(GenericRotator, engine::Component) {
    FIELD(_axis);
    FIELD(_minAngle);
    FIELD(_maxAngle);
    FIELD(_rotationTime);
    FIELD(_rotationCurve);
}

void GenericRotator::OnStarted() {
    m_Timer = 0;
    m_Root = engine::Quaternions::ToEuler(GetTransform().GetLocalRotation());
    m_Span = _maxAngle - _minAngle;
}

void GenericRotator::OnFrame() {
    const float v = PeriodicCurve::Advance(m_Timer, _rotationTime, _rotationCurve);
    // The offset is added to the starting Euler angles axis by axis. With angles -30 and 30, a
    // curve value of 0.75 gives -30 + 0.75 * 60 = 15 degrees.
    GetTransform().SetLocalRotation(engine::Quaternions::Euler(m_Root + _axis * (_minAngle + v * m_Span)));
}

}  // namespace game

/*
 * Switches between waiting and flickering on one shared timer, which restarts after a toggle and
 * when a burst ends.
 */
#include "run/effects/GenericFlicker.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(GenericFlicker, engine::Component) {
    FIELD(_flickerDelayTime);
    FIELD(_flickerToggleTime);
    FIELD(_flickerToggleCount);
    FIELD(_target);
}

void GenericFlicker::OnFrame() {
    m_Timer += engine::Time::Delta();
    if (m_State == State::Waiting) {
        if (m_Timer < _flickerDelayTime) return;
        m_Counter = 0;
        m_State = State::Flickering;
        m_Timer = _flickerToggleTime;  // the first toggle comes on the next frame
        return;
    }
    if (m_Timer <= _flickerToggleTime) return;
    if (engine::SceneObject* target = _target.Get()) target->SetActive(!target->IsActiveInHierarchy());
    // The count is tested after the toggle, so a count of 0 still toggles once. An odd count, such
    // as 3, leaves the target in the opposite state until the next burst.
    if (++m_Counter < _flickerToggleCount) {
        m_Timer = 0;
        return;
    }
    m_State = State::Waiting;
    m_Timer = 0;
    m_Counter = 0;
}

}  // namespace game

/*
 * Saves the target's own active flag on firing, so an undo restores that flag and not simply the
 * opposite of m_Active.
 */
#include "engine/sequencer/TimelineActivateEvent.h"

#include "engine/scene/SceneObject.h"

namespace engine {

DESCRIBE(TimelineActivateEvent, TimelineEvent) {
    FIELD(m_Target);
    FIELD(m_Active);
}

void TimelineActivateEvent::OnFire(Cutscene&) {
    SceneObject* target = m_Target.Get();
    if (!target) return;
    m_WasActive = target->IsActiveSelf();
    target->SetActive(m_Active);
}

void TimelineActivateEvent::OnUndo(Cutscene&) {
    if (SceneObject* target = m_Target.Get()) target->SetActive(m_WasActive);
}

}  // namespace engine

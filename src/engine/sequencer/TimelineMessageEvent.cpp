/*
 * Sends a message by name to an object when a cutscene fires the event, with the described fields
 * supplying target, method and argument.
 */
#include "engine/sequencer/TimelineMessageEvent.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequencer/Cutscene.h"

namespace engine {

DESCRIBE(TimelineMessageEvent, TimelineEvent) {
    FIELD(m_Target);
    FIELD(m_Method);
    FIELD(m_Argument);
}

void TimelineMessageEvent::OnFire(Cutscene& cutscene) {
    // Generation 0 counts as never set; a set reference that yields null ends in the warning
    // instead.
    const bool unset = m_Target.GetHandle().generation == 0;
    SceneObject* target = unset ? &cutscene.GetSceneObject() : m_Target.Get();
    if (!target) {
        Log::Warning("[Cutscene] {}: the target of \"{}\" is gone", cutscene.GetName(), m_Method);
        return;
    }
    if (m_Argument.empty()) {
        target->SendMessage(m_Method);
    } else {
        target->SendMessage(m_Method, m_Argument);
    }
}

}  // namespace engine

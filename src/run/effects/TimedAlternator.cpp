/*
 * Gathers frame time and, for each full period used up, shows the next object in the list and
 * hides the others.
 */
#include "run/effects/TimedAlternator.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(TimedAlternator, engine::Component) {
    FIELD(AlternatingSceneObjects);
    FIELD(TimePerObject);
}

void TimedAlternator::OnStarted() {
    m_Index = 0;
    m_Time = 0;
}

void TimedAlternator::OnFrame() {
    // A period of 0 would never use up the time it gathers.
    if (TimePerObject <= 0 || AlternatingSceneObjects.empty()) return;
    m_Time += engine::Time::Delta();
    // A long frame can use up several periods: with 0.5 s each, 1.2 s switches twice and keeps 0.2
    // s.
    while (m_Time >= TimePerObject) {
        m_Time -= TimePerObject;
        Show(m_Index);
        m_Index = (m_Index + 1) % AlternatingSceneObjects.size();
    }
}

void TimedAlternator::Show(size_t index) {
    for (size_t i = 0; i < AlternatingSceneObjects.size(); ++i) {
        // Empty references are skipped but keep their turn.
        if (engine::SceneObject* object = AlternatingSceneObjects[i].Get()) object->SetActive(i == index);
    }
}

}  // namespace game

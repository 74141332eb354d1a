/*
 * Sends three messages by name on every enable, rewinding before playing so that a tween starts
 * from its beginning, not from where it last stopped.
 */
#include "ui/components/ResetPanel.h"

#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(ResetPanel, engine::Component) {
    FIELD(m_IncludeChildren);
}

void ResetPanel::OnEnabled() {
    engine::SceneObject& object = GetSceneObject();
    for (const char* message : {"ResetToBeginning", "PlayForward", "Reset"}) {
        if (m_IncludeChildren) {
            object.BroadcastMessage(message);
        } else {
            object.SendMessage(message);
        }
    }
}

}  // namespace game

#pragma once
#include "engine/scene/Ref.h"
#include "engine/sequencer/TimelineEvent.h"

namespace engine {

class SceneObject;

/// Switches an object on (or off) when the cutscene reaches it, and back when the cutscene is set to before it.
class TimelineActivateEvent : public TimelineEvent {
    DESCRIBED(TimelineActivateEvent);

public:
    void OnFire(Cutscene& cutscene) override;
    void OnUndo(Cutscene& cutscene) override;

    Ref<SceneObject> m_Target;
    bool m_Active = true;

private:
    bool m_WasActive = false;
};

}  // namespace engine

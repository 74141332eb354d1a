#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/sequencer/TimelineEvent.h"

namespace engine {

class SceneObject;

/// Calls a method by name on an object when the cutscene reaches it, with an optional text argument.
class TimelineMessageEvent : public TimelineEvent {
    DESCRIBED(TimelineMessageEvent);

public:
    void OnFire(Cutscene& cutscene) override;

    /// Empty: the cutscene's own object.
    Ref<SceneObject> m_Target;
    std::string m_Method;
    /// Empty: the call has no argument.
    std::string m_Argument;
};

}  // namespace engine

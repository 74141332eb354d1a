/*
 * Runs a trigger's list with that trigger marked as current.
 */
#include "engine/widgets/EventTrigger.h"

namespace engine {

DESCRIBE(EventTrigger, Component) {
    FIELD(onHoverOver);
    FIELD(onHoverOut);
    FIELD(onPress);
    FIELD(onRelease);
    FIELD(onSelect);
    FIELD(onDeselect);
    FIELD(onClick);
    FIELD(onDoubleClick);
    FIELD(onDragStart);
    FIELD(onDragEnd);
    FIELD(onDrag);
}

void EventTrigger::Fire(std::vector<BoundAction>& list) {
    if (list.empty()) return;
    // Kept so that when a running list fires another trigger, this one is current again once the
    // inner list ends.
    const Ref<EventTrigger> previous = s_Current;
    s_Current = Ref<EventTrigger>(this);
    BoundAction::Run(list, Ref<Component>(this));
    s_Current = previous;
}

}  // namespace engine

/*
 * Turns pointer callbacks into runs of action lists. A callback with a flag picks one of two lists
 * by it, and the others have one list each. All of them go through Fire, which sets s_Current for
 * the length of the run, so that an action can ask Current() which trigger set it off.
 */
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/widgets/BoundAction.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

/// Runs authored lists for the pointer events of its object (it needs a 2D box collider there).
class EventTrigger : public Component, public PointerHandler {
    DESCRIBED(EventTrigger);

public:
    /// The trigger whose list is running, or none.
    static EventTrigger* Current() { return s_Current.Get(); }

    std::vector<BoundAction> onHoverOver;
    std::vector<BoundAction> onHoverOut;
    std::vector<BoundAction> onPress;
    std::vector<BoundAction> onRelease;
    std::vector<BoundAction> onSelect;
    std::vector<BoundAction> onDeselect;
    std::vector<BoundAction> onClick;
    std::vector<BoundAction> onDoubleClick;
    std::vector<BoundAction> onDragStart;
    std::vector<BoundAction> onDragEnd;
    std::vector<BoundAction> onDrag;

    void OnPointerHover(bool over) override { Fire(over ? onHoverOver : onHoverOut); }
    void OnPointerPress(bool pressed) override { Fire(pressed ? onPress : onRelease); }
    void OnPointerSelect(bool selected) override { Fire(selected ? onSelect : onDeselect); }
    void OnPointerClick() override { Fire(onClick); }
    void OnPointerDoubleClick() override { Fire(onDoubleClick); }
    void OnPointerDragStart() override { Fire(onDragStart); }
    void OnPointerDragEnd() override { Fire(onDragEnd); }
    // The distance dragged is dropped: the list learns only that a drag went on.
    void OnPointerDrag(glm::vec2) override { Fire(onDrag); }

private:
    // An empty list returns at once and leaves s_Current as it was.
    void Fire(std::vector<BoundAction>& list);

    static inline Ref<EventTrigger> s_Current;
};

}  // namespace engine

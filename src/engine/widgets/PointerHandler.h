#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

/// Editing keys for the focused text input.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

/// What a component answers when the pointer routing picks its object: implement the events you need. The
/// object is the one whose 2D box collider lies on top under the pointer.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// Pressed down on the object (true), or the press that started on it ended (false).
    virtual void OnPointerPress(bool pressed) {}
    /// Pressed and released on the object without dragging away.
    virtual void OnPointerClick() {}
    /// A second click on the object soon after the first.
    virtual void OnPointerDoubleClick() {}
    /// The pointer moves in or out over the object (a mouse; touches hover while pressed).
    virtual void OnPointerHover(bool over) {}
    virtual void OnPointerDragStart() {}
    /// Moved while pressed on the object, by `delta` units of the screen.
    virtual void OnPointerDrag(glm::vec2 delta) {}
    virtual void OnPointerDragEnd() {}
    /// The mouse wheel over the object: positive away from the player. True when it took the turn; a turn that
    /// nothing on the object takes goes on up to its parents, so a wheel over any part of a list scrolls the list.
    virtual bool OnPointerScroll(float delta) { return false; }
    /// The object took (true) or lost (false) the keyboard focus.
    virtual void OnPointerSelect(bool selected) {}
    /// Text typed while the object has the focus, as UTF-8.
    virtual void OnTextInput(std::string_view text) {}
    /// An editing key pressed while the object has the focus.
    virtual void OnKey(EditKey key) {}
};

/// How a release decides whether it was a click.
enum class ClickNotification { None, Always, BasedOnDelta };

}  // namespace engine

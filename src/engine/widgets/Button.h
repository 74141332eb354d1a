#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/widgets/BoundAction.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

class Widget;

/// Looks of a button.
enum class ButtonState : uint8_t { Normal, Hover, Pressed, Disabled };

/// Runs its click list when tapped, and looks pressed while held: its target widget takes the state's colour and
/// scale over a short unscaled fade. It needs a 2D box collider on its object to be hit; disabling the button
/// disables that collider.
class Button : public Component, public PointerHandler {
    DESCRIBED(Button);

public:
    /// The button whose click list is running, or none.
    static Button* Current() { return s_Current.Get(); }

    /// Runs when tapped, to its end even if an entry destroys the button or edits the list.
    std::vector<BoundAction> onClick;
    /// Replaces the click list with one function.
    void SetOnClick(Callback<> function) { BoundAction::Set(onClick, BoundAction(std::move(function))); }

    /// Whether it takes taps: enabled, active, with an enabled collider.
    bool IsButtonEnabled() const;
    void SetButtonEnabled(bool enabled);
    ButtonState GetState() const { return m_State; }
    void SetState(ButtonState state, bool immediate);
    /// The widget whose look follows the state: the one on the object when none is set.
    Widget* GetTarget() const;

    void OnPointerPress(bool pressed) override;
    void OnPointerHover(bool over) override;
    void OnPointerClick() override;
    /// Taps the button as a player would, for code and tests.
    void Click();

    void OnStarted() override;
    void OnDisabled() override;

protected:
    Ref<Widget> m_TweenTarget;
    glm::vec4 m_Hover{0.88f, 0.88f, 0.88f, 1};
    glm::vec4 m_Pressed{0.72f, 0.72f, 0.72f, 1};
    glm::vec4 m_Disabled{0.5f, 0.5f, 0.5f, 1};
    /// Buttons press in: the target's scale while held.
    float m_PressedScale = 0.95f;
    float m_Duration = 0.15f;  // seconds of unscaled time

private:
    void RememberDefaults();

    ButtonState m_State = ButtonState::Normal;
    glm::vec4 m_DefaultColour{1};
    glm::vec3 m_DefaultScale{1};
    bool m_HaveDefaults = false;

    static inline Ref<Button> s_Current;
};

}  // namespace engine

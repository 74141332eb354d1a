/*
 * Turns pointer events into looks and runs the click list. Press and hover go through SetState,
 * which fades the target's colour and scale to values worked out from defaults captured once. A
 * click changes no look; it runs onClick with this button as the current one. All three are
 * ignored unless IsButtonEnabled holds.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/TweenColor.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE_ENUM(ButtonState, Normal, Hover, Pressed, Disabled);

DESCRIBE(Button, Component) {
    FIELD(m_TweenTarget);
    FIELD(m_Hover);
    FIELD(m_Pressed);
    FIELD(m_Disabled);
    FIELD(m_PressedScale);
    FIELD(m_Duration);
    FIELD(onClick);
    METHOD(Click);
}

bool Button::IsButtonEnabled() const {
    if (!IsActiveAndEnabled()) return false;
    const auto* collider = GetSceneObject().FindComponent<BoxCollider2D>();
    // A button without a collider still counts as enabled, so Click works on it from code.
    return !collider || collider->IsEnabled();
}

void Button::SetButtonEnabled(bool enabled) {
    if (auto* collider = GetSceneObject().FindComponent<BoxCollider2D>()) collider->SetEnabled(enabled);
    SetState(enabled ? ButtonState::Normal : ButtonState::Disabled, false);
}

Widget* Button::GetTarget() const {
    if (Widget* target = m_TweenTarget.Get()) return target;
    return GetSceneObject().FindComponent<Widget>();
}

void Button::RememberDefaults() {
    // Captured once: reading the widget again during a fade would take a tinted colour for the
    // default, and the tint would build up from press to press. Without a target nothing is
    // stored, and the next call tries again.
    if (m_HaveDefaults) return;
    if (Widget* target = GetTarget()) {
        m_DefaultColour = target->GetColour();
        m_DefaultScale = target->GetTransform().GetLocalScale();
        m_HaveDefaults = true;
    }
}

void Button::SetState(ButtonState state, bool immediate) {
    RememberDefaults();
    m_State = state;
    Widget* target = GetTarget();
    if (!target) return;
    // State colours multiply the default rather than replace it: a channel of 0.5 under a pressed
    // tint of 0.72 becomes 0.36.
    const glm::vec4 colour = state == ButtonState::Hover      ? m_Hover * m_DefaultColour
                             : state == ButtonState::Pressed  ? m_Pressed * m_DefaultColour
                             : state == ButtonState::Disabled ? m_Disabled * m_DefaultColour
                                                              : m_DefaultColour;
    const glm::vec3 scale = state == ButtonState::Pressed ? m_DefaultScale * m_PressedScale : m_DefaultScale;
    const float duration = immediate ? 0.0f : m_Duration;
    TweenColor::Begin(target->GetSceneObject(), duration, colour);
    if (scale != target->GetTransform().GetLocalScale()) TweenScale::Begin(target->GetSceneObject(), duration, scale);
}

void Button::OnPointerPress(bool pressed) {
    if (!IsButtonEnabled()) return;
    // A release leads to Normal, even if the pointer is still over the button.
    SetState(pressed ? ButtonState::Pressed : ButtonState::Normal, false);
}

void Button::OnPointerHover(bool over) {
    // Hover events are ignored while held, so sliding off keeps the pressed look until the
    // release.
    if (!IsButtonEnabled() || m_State == ButtonState::Pressed) return;
    SetState(over ? ButtonState::Hover : ButtonState::Normal, false);
}

void Button::OnPointerClick() {
    if (!IsButtonEnabled()) return;
    // Kept so that a click list which clicks another button finds itself current again afterwards.
    const Ref<Button> previous = s_Current;
    s_Current = Ref<Button>(this);
    BoundAction::Run(onClick, Ref<Component>(this));
    // An action may have destroyed this button, so only the static and a local are used after the
    // run.
    s_Current = previous;
}

void Button::Click() {
    OnPointerClick();
}

void Button::OnStarted() {
    RememberDefaults();
}

void Button::OnDisabled() {
    // A button hidden while held comes back looking normal.
    if (m_HaveDefaults && m_State == ButtonState::Pressed) SetState(ButtonState::Normal, true);
}

}  // namespace engine

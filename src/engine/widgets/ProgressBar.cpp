/*
 * Turns a number from 0 to 1 into the fill, size or position of widgets, and a pointer position
 * back into that number. New values pass through Stepped, and a value that differs is stored and
 * drawn by ForceUpdate before the listeners hear of it. Presses and drags measure with
 * ValueAtPointer and end in SetValue. While listeners run, a static shared by all bars holds the
 * one that is reporting.
 */
#include "engine/widgets/ProgressBar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE_ENUM(ProgressFill, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

DESCRIBE(ProgressBar, Component) {
    FIELD(m_Foreground);
    FIELD(m_Background);
    FIELD(m_Thumb);
    FIELD(m_FillDirection);
    FIELD(m_Value);
    FIELD(m_NumberOfSteps);
    FIELD(onChange);
    METHOD(ForceUpdate);
}

float ProgressBar::Stepped(float value) const {
    // Clamping alone would let NaN through, so anything not finite becomes 0.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    // Counts of 0 and 1 leave the value continuous, which also keeps the divisor above zero. With
    // 5 steps there are 4 intervals: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
    if (m_NumberOfSteps > 1) {
        const float steps = static_cast<float>(m_NumberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    return value;
}

void ProgressBar::SetValue(float value) {
    value = Stepped(value);
    // Compared after stepping, so a drag within one step raises nothing, and a listener that sets
    // the same value again ends here.
    if (value == m_Value) return;
    m_Value = value;
    ForceUpdate();
    // Kept so that a listener that changes another bar gets this one back as the current bar
    // afterwards.
    const Ref<ProgressBar> previous = s_Current;
    s_Current = Ref<ProgressBar>(this);
    onValueChanged.Raise();
    BoundAction::Run(onChange, Ref<Component>(this));
    s_Current = previous;
}

void ProgressBar::SetValueSilently(float value) {
    value = Stepped(value);
    if (value == m_Value) return;
    m_Value = value;
    ForceUpdate();
}

Widget* ProgressBar::GetForeground() const {
    return m_Foreground.Get();
}

Widget* ProgressBar::GetBackground() const {
    return m_Background.Get();
}

void ProgressBar::SetWidgets(Ref<Widget> foreground, Ref<Widget> background) {
    m_Foreground = foreground;
    m_Background = background;
    ForceUpdate();
}

void ProgressBar::SetFillDirection(ProgressFill direction) {
    m_FillDirection = direction;
    ForceUpdate();
}

float ProgressBar::GetAlpha() const {
    if (const Widget* widget = GetForeground() ? GetForeground() : GetBackground()) return widget->GetAlpha();
    return 1;
}

void ProgressBar::SetAlpha(float alpha) {
    for (Widget* widget : {GetForeground(), GetBackground()}) {
        if (widget) widget->SetAlpha(alpha);
    }
}

void ProgressBar::ForceUpdate() {
    Widget* foreground = GetForeground();
    if (!foreground) return;
    if (auto* sprite = dynamic_cast<Sprite*>(foreground); sprite && sprite->GetSpriteType() == SpriteType::Filled) {
        sprite->SetFillDirection(IsHorizontal() ? FillDirection::Horizontal : FillDirection::Vertical);
        sprite->SetInvertFill(IsInverted());
        sprite->SetFillAmount(m_Value);
    } else if (const Widget* background = GetBackground()) {
        // The foreground grows from the background's start edge.
        const Corners corners = background->GetLocalCorners();
        // Scale and local position bring the corners into the background's parent space. The
        // foreground's local position is written in those terms, so both widgets need the same
        // parent.
        const Transform& space = background->GetTransform();
        const glm::vec3 low = space.GetLocalPosition() + corners[0] * space.GetLocalScale();
        const glm::vec3 high = space.GetLocalPosition() + corners[2] * space.GetLocalScale();
        const glm::vec2 pivot = foreground->GetPivotOffset();
        glm::vec3 position = foreground->GetTransform().GetLocalPosition();
        if (IsHorizontal()) {
            const int width = Mathf::RoundToInt((high.x - low.x) * m_Value);
            foreground->SetWidth(width);
            // Read back after the set, so the position fits the width the widget really has. From
            // 0 to 200 at value 0.25 with pivot 0.5, the width is 50 and x is 25, or 175 when
            // inverted.
            const float w = static_cast<float>(foreground->GetWidth());
            position.x = IsInverted() ? high.x - w + pivot.x * w : low.x + pivot.x * w;
        } else {
            const int height = Mathf::RoundToInt((high.y - low.y) * m_Value);
            foreground->SetHeight(height);
            const float h = static_cast<float>(foreground->GetHeight());
            position.y = IsInverted() ? high.y - h + pivot.y * h : low.y + pivot.y * h;
        }
        if (position != foreground->GetTransform().GetLocalPosition())
            foreground->GetTransform().SetLocalPosition(position);
    }
    if (Transform* thumb = m_Thumb.Get(); thumb && GetBackground()) {
        // The sides are asked for in the thumb's parent space, so the thumb need not share a
        // parent with the background.
        const Corners sides = GetBackground()->GetSides(thumb->GetParent());
        const float t = IsInverted() ? 1 - m_Value : m_Value;
        glm::vec3 position = thumb->GetLocalPosition();
        if (IsHorizontal()) {
            position.x = sides[0].x + (sides[2].x - sides[0].x) * t;
        } else {
            position.y = sides[3].y + (sides[1].y - sides[3].y) * t;
        }
        thumb->SetLocalPosition(position);
    }
}

float ProgressBar::ValueAtPointer() const {
    const Widget* background = GetBackground() ? GetBackground() : GetSceneObject().FindComponent<Widget>();
    if (!background) return m_Value;
    // In the background's own space its corners apply without position or scale. The result may
    // fall outside 0 to 1 when the pointer does; SetValue clamps it.
    const glm::vec3 local = background->GetTransform().InverseTransformPoint(UISystem::Get().LastWorldPosition());
    const Corners corners = background->GetLocalCorners();
    float value = IsHorizontal() ? (local.x - corners[0].x) / std::max(corners[2].x - corners[0].x, 1e-3f)
                                 : (local.y - corners[0].y) / std::max(corners[2].y - corners[0].y, 1e-3f);
    return IsInverted() ? 1 - value : value;
}

void ProgressBar::OnPointerPress(bool pressed) {
    if (pressed) SetValue(ValueAtPointer());
}

void ProgressBar::OnPointerDrag(glm::vec2) {
    // Measures the pointer's place afresh instead of adding up deltas, so rounding to steps loses
    // no movement.
    SetValue(ValueAtPointer());
}

void ProgressBar::OnStarted() {
    // SetValue skips a value equal to the current one, so the starting value has to be drawn here.
    ForceUpdate();
}

}  // namespace engine

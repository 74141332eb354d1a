/*
 * Shows a 0..1 fraction by pulling in the right edge of a clipping panel that is anchored to the
 * bar's own widget. SetValue just records a target and a duration; OnFrame then moves the shown
 * value in unscaled time and hands it to UpdateFill, which re-anchors the panel. ForceAnimationEnd
 * skips the wait and calls UpdateFill itself.
 */
#include "ui/counters/ClippedProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetEnums.h"

namespace game {

DESCRIBE(ClippedProgressBar, engine::Component) {
    FIELD(m_ClippingPanel);
    FIELD(m_NonClippingPanel);
    METHOD(ForceAnimationEnd);
}

void ClippedProgressBar::OnCreated() {
    engine::Panel* clip = m_ClippingPanel.Get();
    if (!clip) return;
    clip->SetClipping(engine::Clipping::SoftClip);
    clip->SetClipSoftness({0, 0});
    if (engine::Widget* widget = Widget()) clip->SetAnchor(engine::Ref<engine::Transform>(&widget->GetTransform()));
}

void ClippedProgressBar::OnFrame() {
    // The flag lets a frame through after SetValue even if the target equals the shown value.
    if (m_Value == m_RealValue && !m_NeedUpdate) return;
    if (m_AnimationDuration > 0) {
        m_AnimationTime = std::min(m_AnimationTime + engine::Time::UnscaledDelta(), m_AnimationDuration);
        // From 0.2 to 0.8 over 1.5 s, after 0.75 s: t is 0.5 and the shown value 0.5.
        const float t = m_AnimationTime / m_AnimationDuration;
        m_RealValue = m_PreAnimationValue + (m_Value - m_PreAnimationValue) * t;
    } else {
        m_RealValue = m_Value;
    }
    UpdateFill();
}

void ClippedProgressBar::SetValue(float value, float overTime) {
    m_AnimationDuration = overTime;
    m_AnimationTime = 0;
    m_PreAnimationValue = m_RealValue;
    m_Value = std::clamp(value, 0.0f, 1.0f);
    m_NeedUpdate = true;
}

void ClippedProgressBar::ForceAnimationEnd() {
    m_AnimationDuration = 0;
    m_AnimationTime = 0;
    m_RealValue = m_Value;
    UpdateFill();
}

void ClippedProgressBar::SetDepth(int depth) {
    if (engine::Panel* clip = m_ClippingPanel.Get()) clip->SetDepth(depth);
    if (engine::Panel* above = m_NonClippingPanel.Get()) above->SetDepth(depth + 1);
}

engine::Widget* ClippedProgressBar::Widget() {
    if (!m_Widget) m_Widget = GetSceneObject().GetComponent<engine::Widget>();
    return m_Widget.Get();
}

void ClippedProgressBar::UpdateFill() {
    engine::Widget* widget = Widget();
    engine::Panel* clip = m_ClippingPanel.Get();
    if (widget && clip) {
        // At value 0.25 and width 200 this is 0.75 * -200 = -150, so a quarter of the width stays
        // visible.
        const float right = (1 - m_RealValue) * -static_cast<float>(widget->GetWidth());
        clip->SetAnchor(engine::Ref<engine::Transform>(&widget->GetTransform()), 0, 0,
                        static_cast<int>(std::trunc(right)), 0);
        clip->UpdateAnchors();
        clip->Refresh();
        clip->SetDirty();
    }
    m_NeedUpdate = false;
}

}  // namespace game

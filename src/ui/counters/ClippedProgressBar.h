#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Panel;
class Widget;
}  // namespace engine

namespace game {

/// A bar whose visible part is clipped to a fraction of its width, changed at once or over real time.
class ClippedProgressBar final : public engine::Component {
    DESCRIBED(ClippedProgressBar);

public:
    /// The seconds that callers give an animated change.
    static constexpr float DEFAULT_ANIM_TIME = 1.5f;

    void OnCreated() override;
    void OnFrame() override;

    /// The value shown now.
    float value() const { return m_RealValue; }
    /// Changes to the value (clamped to 0..1) at once, shown at the next frame.
    void value(float fraction) { SetValue(fraction, 0); }
    /// Changes to `value`, clamped to 0..1, over `overTime` real seconds from the value shown now.
    void SetValue(float value, float overTime);
    bool IsAnimating() const { return m_AnimationDuration != 0 && m_AnimationTime < m_AnimationDuration; }
    /// Shows the target value now.
    void ForceAnimationEnd();
    /// The clipping panel takes `depth`, the panel above it `depth` + 1.
    void SetDepth(int depth);
    /// The widget on the bar's own object.
    engine::Widget* Widget();

    engine::Ref<engine::Panel> m_ClippingPanel;
    engine::Ref<engine::Panel> m_NonClippingPanel;

private:
    void UpdateFill();

    float m_Value = 0;
    float m_AnimationDuration = 0;  // real seconds; 0 is at once
    float m_AnimationTime = 0;
    float m_PreAnimationValue = 0;
    float m_RealValue = 0;
    engine::Ref<engine::Widget> m_Widget;
    bool m_NeedUpdate = false;
};

}  // namespace game

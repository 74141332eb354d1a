#pragma once
#include "core/singleton/SingletonComponent.h"

namespace game {

/// How wide the screen is between 4:3 and 16:9, whatever the orientation: swipe thresholds blend by it.
class AspectControl final : public SingletonComponent<AspectControl> {
    DESCRIBED(AspectControl);

public:
    static constexpr float m_4_3 = 1.3333334f;
    static constexpr float m_16_9 = 1.7777778f;

    /// Registers, then measures the window.
    void OnCreated() override;
    /// Measures a screen of `width` by `height` pixels.
    void Measure(int width, int height);

    float ScreenAspect() const { return m_ScreenAspect; }
    /// 0 at 4:3 or squarer, 1 at 16:9 or wider, linear between.
    float AspectDelta() const { return m_AspectDelta; }

private:
    float m_ScreenAspect = m_16_9;
    float m_AspectDelta = 1;
};

}  // namespace game

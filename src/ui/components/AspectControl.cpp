/*
 * Turns the screen's pixel size into an aspect ratio and a 0 to 1 blend, measured once on creation
 * and again whenever Measure is called.
 */
#include "ui/components/AspectControl.h"

#include <algorithm>

#include "engine/widgets/UISystem.h"

namespace game {

namespace {
// 1 / (16/9 - 4/3) as single-precision arithmetic gives it.
constexpr float kPerAspect = 2.2500002f;
}  // namespace

DESCRIBE(AspectControl, engine::Component) {}

void AspectControl::OnCreated() {
    SingletonComponent::OnCreated();
    const glm::ivec2 pixels = engine::UISystem::Get().GetScreenPixels();
    Measure(pixels.x, pixels.y);
}

void AspectControl::Measure(int width, int height) {
    const float longer = static_cast<float>(std::max(width, height));
    // At least 1, so a zero-sized screen cannot divide by zero.
    const float shorter = static_cast<float>(std::max(std::min(width, height), 1));
    m_ScreenAspect = longer / shorter;
    // A 3:2 screen gives (1.5 - 1.3333) * 2.25, about 0.375.
    m_AspectDelta = std::clamp((m_ScreenAspect - m_4_3) * kPerAspect, 0.0f, 1.0f);
}

}  // namespace game

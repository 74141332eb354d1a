/*
 * Reuses the progress bar's value and pointer handling for a thumb of variable length that slides
 * along a track. The foreground's length comes from the bar size, and the value sets how far it
 * has moved through the space left over. A press records where the thumb was grabbed, and later
 * drags subtract that offset, so a press has to come first.
 */
#include "engine/widgets/ScrollBar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE(ScrollBar, ProgressBar) {
    FIELD(m_BarSize);
}

void ScrollBar::SetBarSize(float size) {
    // A size that is not finite gives a thumb as long as the track.
    size = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 1.0f;
    if (size == m_BarSize) return;
    m_BarSize = size;
    ForceUpdate();
}

void ScrollBar::ForceUpdate() {
    Widget* foreground = GetForeground();
    const Widget* background = GetBackground();
    if (!foreground || !background) return;
    const Corners corners = background->GetLocalCorners();
    const Transform& space = background->GetTransform();
    const glm::vec3 low = space.GetLocalPosition() + corners[0] * space.GetLocalScale();
    const glm::vec3 high = space.GetLocalPosition() + corners[2] * space.GetLocalScale();
    const glm::vec2 pivot = foreground->GetPivotOffset();
    const float t = IsInverted() ? 1 - m_Value : m_Value;
    glm::vec3 position = foreground->GetTransform().GetLocalPosition();
    if (IsHorizontal()) {
        const float length = high.x - low.x;
        foreground->SetWidth(Mathf::RoundToInt(length * m_BarSize));
        const float w = static_cast<float>(foreground->GetWidth());
        // The thumb travels the length it does not cover, so it stays on the track at both ends.
        // With length 200, size 0.25 and value 0.5, it is 50 wide and starts 75 from the low edge.
        position.x = low.x + (length - w) * t + pivot.x * w;
    } else {
        const float length = high.y - low.y;
        foreground->SetHeight(Mathf::RoundToInt(length * m_BarSize));
        const float h = static_cast<float>(foreground->GetHeight());
        // Vertical bars read top to bottom.
        position.y = high.y - h - (length - h) * t + pivot.y * h;
    }
    if (position != foreground->GetTransform().GetLocalPosition())
        foreground->GetTransform().SetLocalPosition(position);
}

void ScrollBar::OnPointerPress(bool pressed) {
    if (!pressed) return;
    const float at = ValueAtPointer();
    // The lower limit prevents a division by zero when the thumb fills the track.
    const float movable = std::max(1 - m_BarSize, 1e-3f);
    const float thumbStart = m_Value * movable;
    // A press on the thumb holds it where it was grabbed; a press beside it jumps there.
    const bool onThumb = at >= thumbStart && at <= thumbStart + m_BarSize;
    // With size 0.2 and value 0.5 the thumb covers 0.4 to 0.6. A press at 0.45 stores 0.05; one at
    // 0.9 stores half the size, 0.1, and sets the value to 0.8 / 0.8 = 1.
    m_GrabOffset = onThumb ? at - thumbStart : m_BarSize * 0.5f;
    if (!onThumb) SetValue((at - m_GrabOffset) / movable);
}

void ScrollBar::OnPointerDrag(glm::vec2) {
    const float movable = std::max(1 - m_BarSize, 1e-3f);
    // Continuing the grab at 0.45, a drag to 0.65 gives (0.65 - 0.05) / 0.8 = 0.75.
    SetValue((ValueAtPointer() - m_GrabOffset) / movable);
}

}  // namespace engine

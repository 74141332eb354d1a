#pragma once
#include "engine/widgets/ProgressBar.h"

namespace engine {

/// A progress bar whose foreground is a thumb of `barSize` of the background's length, placed by the value. Scroll
/// views drive it, and dragging it scrolls them.
class ScrollBar : public ProgressBar {
    DESCRIBED(ScrollBar);

public:
    float GetBarSize() const { return m_BarSize; }
    void SetBarSize(float size);

    void ForceUpdate() override;
    void OnPointerPress(bool pressed) override;
    void OnPointerDrag(glm::vec2 delta) override;

protected:
    float m_BarSize = 1;

private:
    float m_GrabOffset = 0;  // where on the thumb the press landed, as a value
};

}  // namespace engine

#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// Shrinks a group of widgets that needs `m_Width` units across, so that it still fits a narrower screen: at that
/// width or wider the group keeps its authored scale, below it the scale falls with the screen's width. It never
/// grows. Corners and edges are for anchors; this is for what stands in the middle.
class FitWidth : public Component {
    DESCRIBED(FitWidth);

public:
    float GetWidth() const { return m_Width; }
    void SetWidth(float width);
    /// The factor applied to the authored scale now: 1 on a wide enough screen.
    float GetFit() const { return m_Fit; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Apply();

    float m_Width = 1280;  // units
    glm::vec3 m_AuthoredScale{1};
    float m_Fit = 1;
};

}  // namespace engine

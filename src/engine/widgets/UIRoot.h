#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {

/// The top of a screen's widgets. The screen is always `kScreenHeight` units high and as wide as the window's
/// shape makes it (960 at 4:3, 1280 at 16:9, 1680 at 21:9), with the origin in the middle and y up; in the world
/// it is 2 units high. Anchors to the root follow the screen's edges.
class UIRoot final : public Component {
    DESCRIBED(UIRoot);

public:
    static constexpr int kScreenHeight = 720;
    static constexpr float kWorldHeight = 2;

    /// The screen in units.
    glm::vec2 GetScreenSize() const;
    /// Units per window pixel.
    float GetUnitsPerPixel() const;
    /// The screen's corners in the root's space.
    Corners GetLocalCorners() const;
    /// A window pixel (from the bottom left) in the root's space.
    glm::vec2 PixelToUnits(glm::vec2 pixel) const;
    glm::vec2 UnitsToPixel(glm::vec2 units) const;

    /// The root above `transform` (it included), or none.
    static UIRoot* Find(const Transform& transform);

    /// Keeps the root's scale to the screen. Run by the widget system.
    void UpdateScale();

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine

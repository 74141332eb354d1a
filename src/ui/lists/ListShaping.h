#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {
class AnimationCurve;
class Panel;
class ScrollView;
class Transform;
class Widget;
}  // namespace engine

namespace game {

class AudioPoolRandomClip;

/// What the grid and the looping carousel share: shaping each child by where it stands in the visible panel, and
/// the soft click that sounds as the list travels.
struct ListShaping {
    /// The axis that the list scrolls along: x for a horizontal scroll view, y for every other.
    static int ScrollAxis(const engine::ScrollView* view);
    /// The child's place in the panel, 0 at the left (bottom) edge and 1 at the right (top) edge.
    static float Position(const engine::Transform& child, const engine::Corners& corners, int axis);
    /// Moves the child sideways, scales it and fades its widget, by its place in the panel.
    static void Shape(engine::Transform& child, engine::Widget* widget, float t, int axis,
                      const engine::AnimationCurve& scale, const engine::AnimationCurve& alpha,
                      const engine::AnimationCurve& offset, float offsetScale);
    /// Adds the travel since the last frame to `clicker` and sounds one click for each tenth of a unit, at most
    /// one a frame. Returns the step (the travel times 10).
    static float Click(float& clicker, glm::vec3& lastPosition, const glm::vec3& now, int axis,
                       AudioPoolRandomClip* sound);
};

}  // namespace game

/*
 * Turns a child's world position into a fraction of the panel, drives its scale, alpha and
 * sideways offset from that fraction, and adds up scroll travel for the click. Nothing is stored
 * here: the caller owns the click counter and the last position and passes them in each time.
 */
#include "ui/lists/ListShaping.h"

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"
#include "run/audio/AudioPoolRandomClip.h"

namespace game {

namespace {
// Travel to a click, in tenths of a unit: the step is the travel times this.
constexpr float kClicksPerUnit = 10;
}  // namespace

int ListShaping::ScrollAxis(const engine::ScrollView* view) {
    return view && view->GetMovement() == engine::ScrollMovement::Horizontal ? 0 : 1;
}

float ListShaping::Position(const engine::Transform& child, const engine::Corners& corners, int axis) {
    const float extent = corners[2][axis] - corners[0][axis];
    // A panel without extent puts its children at 0 instead of dividing by zero.
    if (extent == 0) return 0;
    // The result is not clamped: with edges at -2 and 2, a child at 1 gives 0.75 and one at 3
    // gives 1.25.
    return (child.GetPosition()[axis] - corners[0][axis]) / extent;
}

void ListShaping::Shape(engine::Transform& child, engine::Widget* widget, float t, int axis,
                        const engine::AnimationCurve& scale, const engine::AnimationCurve& alpha,
                        const engine::AnimationCurve& offset, float offsetScale) {
    glm::vec3 position = child.GetLocalPosition();
    // 1 - axis is the other axis, so a vertical list shifts x. The coordinate is replaced rather
    // than added to, which keeps repeated calls from piling up.
    position[1 - axis] = offsetScale * offset.Evaluate(t);
    child.SetLocalPosition(position);
    child.SetLocalScale(glm::vec3(scale.Evaluate(t)));
    if (widget) widget->SetAlpha(alpha.Evaluate(t));
}

float ListShaping::Click(float& clicker, glm::vec3& lastPosition, const glm::vec3& now, int axis,
                         AudioPoolRandomClip* sound) {
    const float step = std::abs(lastPosition[axis] - now[axis]) * kClicksPerUnit;
    clicker += step;
    if (clicker > 1) {
        // A counter of 0.7 plus a step of 0.6 makes 1.3: one click, and 0.3 is carried on. Above 2
        // the rest is dropped, so a fast scroll leaves no clicks owing.
        clicker = clicker > 2 ? 0 : clicker - 1;
        if (sound) sound->PlayClip(1);
    }
    lastPosition = now;
    return step;
}

}  // namespace game

/*
 * Walks scene subtrees to switch tweens and to number widget depths, panel depths and layers, and
 * supplies the int and float arithmetic of the timed scores. The tween and panel helpers gather
 * their components through ActiveComponents, while the depth and layer helpers recurse over
 * children themselves.
 */
#include "ui/counters/UIUtil.h"

#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Tween.h"
#include "engine/widgets/Widget.h"

namespace game {

namespace {
// Leaves `out` as it was when `obj` itself is inactive, so callers then loop over an empty list.
template <class T>
void ActiveComponents(engine::SceneObject& obj, std::vector<T*>& out) {
    if (!obj.IsActiveInHierarchy()) return;
    obj.GetComponentsInChildren(out, false);
}
}  // namespace

// From 10 to 15 at time 0.5 the blend is 12.5, which gives 12.
int32_t UIUtil::TimedIntScoreUpdate::Lerp(int32_t start, int32_t target, float time) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const float a = static_cast<float>(start);
    return static_cast<int32_t>(std::trunc(a + (static_cast<float>(target) - a) * t));
}

// The raise goes onto the target, not the shown value, so raises made mid-run add up: at 120 on
// the way from 100 to 150, a raise of 30 runs from 120 to 180.
void UIUtil::TimedIntScoreUpdate::IncrementScore(int32_t subScore) {
    _timeRemain = _timerDuration;
    _startScore = _currentScore;
    _scoreTarget += subScore;
}

float UIUtil::TimedFloatScoreUpdate::Lerp(float start, float target, float time) const {
    return start + (target - start) * std::clamp(time, 0.0f, 1.0f);
}

void UIUtil::TimedFloatScoreUpdate::IncrementScore(float subScore) {
    _timeRemain = _timerDuration;
    _startScore = _currentScore;
    _scoreTarget += subScore;
}

void UIUtil::DisableAllTweens(engine::SceneObject& obj) {
    std::vector<engine::Tween*> tweens;
    ActiveComponents(obj, tweens);
    for (engine::Tween* tween : tweens) tween->SetEnabled(false);
}

void UIUtil::PlayTweenGroup(engine::SceneObject& obj, int group) {
    std::vector<engine::Tween*> tweens;
    ActiveComponents(obj, tweens);
    for (engine::Tween* tween : tweens) {
        if (tween->GetGroup() != group) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
        // typeid of the dereferenced pointer is the tween's actual class, so a position tween does
        // not stop an alpha tween on the same object.
        DisableAllTweensNotInGroupOfType(tween->GetSceneObject(), typeid(*tween), group);
    }
}

void UIUtil::DisableAllTweensNotInGroupOfType(engine::SceneObject& obj, std::type_index t, int group) {
    std::vector<engine::Tween*> tweens;
    obj.GetComponents(tweens);
    for (engine::Tween* tween : tweens) {
        if (std::type_index(typeid(*tween)) == t && tween->GetGroup() != group) tween->SetEnabled(false);
    }
}

void UIUtil::SetDepthFromParent(engine::Widget& badgeWidget, int depthOffset) {
    // The walk begins at the badge's own object, so another widget there counts as the nearest
    // one.
    for (engine::Transform* at = &badgeWidget.GetTransform(); at; at = at->GetParent()) {
        std::vector<engine::Widget*> widgets;
        at->GetSceneObject().GetComponents(widgets);
        for (engine::Widget* widget : widgets) {
            if (widget == &badgeWidget) continue;
            // A parent at depth 5 with offset 2 puts the badge at 8.
            badgeWidget.SetDepth(depthOffset + widget->GetDepth() + 1);
            SetDepthFromParent(badgeWidget, badgeWidget.GetTransform(), 0);
            return;
        }
    }
}

void UIUtil::SetDepthFromParent(engine::Widget& lastWidgetParent, engine::Transform& immediateParent, int depthOffset) {
    int depth = depthOffset + lastWidgetParent.GetDepth() + 1;
    for (engine::SceneObject* child : immediateParent.GetSceneObject().GetChildren()) {
        if (engine::Widget* widget = child->FindComponent<engine::Widget>()) {
            widget->SetDepth(depth++);
            SetDepthFromParent(*widget, child->GetTransform(), 0);
        } else {
            // An object without a widget uses up no depth; its children are numbered from the last
            // widget above it.
            SetDepthFromParent(lastWidgetParent, child->GetTransform(), 0);
        }
    }
}

void UIUtil::SetDepthRecursive(engine::Widget& root, int depth) {
    root.SetDepth(depth);
    SetDepthFromParent(root, root.GetTransform(), 0);
}

void UIUtil::SetLayerRecursive(engine::SceneObject& sceneObject, int layer) {
    sceneObject.SetLayer(layer);
    for (engine::SceneObject* child : sceneObject.GetChildren()) SetLayerRecursive(*child, layer);
}

void UIUtil::SetDepthRecursiveOnPanels(engine::Panel& panel, int offset) {
    std::vector<engine::Panel*> panels;
    ActiveComponents(panel.GetSceneObject(), panels);
    for (engine::Panel* each : panels) each->SetDepth(each->GetDepth() + offset);
}

}  // namespace game

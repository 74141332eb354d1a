/*
 * Chooses a child and springs the scroll panel until that child sits in its middle. Recenter picks
 * the nearest active child, or a neighbour after a flick, and hands it to CenterOn, which may also
 * be called directly. CenterOn works out where the panel must go, starts the spring and calls
 * onCenter at once. The spring's end comes back through FinishedSpring, which runs onFinished.
 * Without a scroll view and its panel, neither method does anything.
 */
#include "engine/widgets/CenterOnChild.h"

#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/UISystem.h"

namespace engine {

DESCRIBE(CenterOnChild, Component) {
    FIELD(m_SpringStrength);
    FIELD(m_NextPageThreshold);
    FIELD(onFinished);
    METHOD(Recenter);
}

ScrollView* CenterOnChild::GetScrollView() const {
    return GetSceneObject().FindComponentInParent<ScrollView>(true);
}

void CenterOnChild::Recenter() {
    ScrollView* view = GetScrollView();
    Panel* panel = view ? view->GetPanel() : nullptr;
    if (!panel) return;
    const Corners corners = panel->GetWorldCorners();
    const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
    Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (SceneObject* child : GetSceneObject().GetChildren()) {
        if (!child->IsActiveInHierarchy()) continue;
        const glm::vec3 at = child->GetTransform().GetPosition();
        // The squared distance orders the children just as well and needs no root. On a tie the
        // earlier child stays.
        const float distance = glm::dot(at - middle, at - middle);
        if (distance < best) {
            best = distance;
            closest = &child->GetTransform();
        }
    }
    if (!closest) return;
    // A short flick still moves one child along, so paging feels like paging.
    if (m_NextPageThreshold > 0 && m_Centered && !view->IsPressed()) {
        const UITouch* touch = UISystem::Get().CurrentTouch();
        // Applies only if the drag left the same child nearest; otherwise the nearest one has
        // already changed and a further step would skip a child.
        if (touch && closest == &m_Centered->GetTransform()) {
            const glm::vec2 moved = touch->totalDelta;
            const float along = view->CanMoveHorizontally() ? moved.x : moved.y;
            if (std::abs(along) > m_NextPageThreshold) {
                const std::vector<SceneObject*>& children = GetSceneObject().GetChildren();
                const auto at = std::find(children.begin(), children.end(), m_Centered.Get());
                if (at != children.end()) {
                    const ptrdiff_t index = at - children.begin();
                    // Negative x or positive y leads to the next child. With a threshold of 40, a
                    // horizontal drag of -60 on the child at index 2 picks index 3, while -30
                    // keeps index 2.
                    const bool forward = view->CanMoveHorizontally() ? along < 0 : along > 0;
                    const ptrdiff_t next = index + (forward ? 1 : -1);
                    // At either end of the list there is no neighbour, and the current child is
                    // centred again.
                    if (next >= 0 && next < static_cast<ptrdiff_t>(children.size())) {
                        closest = &children[static_cast<size_t>(next)]->GetTransform();
                    }
                }
            }
        }
    }
    CenterOn(*closest);
}

void CenterOnChild::CenterOn(Transform& target) {
    ScrollView* view = GetScrollView();
    Panel* panel = view ? view->GetPanel() : nullptr;
    if (!panel) return;
    m_Centered = Ref<SceneObject>(&target.GetSceneObject());
    const Corners corners = panel->GetWorldCorners();
    const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
    Transform& panelTransform = panel->GetTransform();
    // Both points are taken into the panel's space, so the offset lies along the axes in which the
    // view scrolls. An axis it cannot scroll keeps a shift of zero.
    const glm::vec3 offset =
        panelTransform.InverseTransformPoint(target.GetPosition()) - panelTransform.InverseTransformPoint(middle);
    glm::vec3 shift(0);
    if (view->CanMoveHorizontally()) shift.x = offset.x;
    if (view->CanMoveVertically()) shift.y = offset.y;
    const Transform* parent = panelTransform.GetParent();
    // The spring's target is a local position, measured in the parent's space, so the shift goes
    // from the panel's space through world space into the parent's. It is subtracted because the
    // panel moves against the offset: with no rotation or scale, a child 120 to the right sends
    // the panel 120 to the left.
    const glm::vec3 world = panelTransform.TransformVector(shift);
    const glm::vec3 local = parent ? parent->InverseTransformVector(world) : world;
    SpringPanel& spring =
        SpringPanel::Begin(panel->GetSceneObject(), panelTransform.GetLocalPosition() - local, m_SpringStrength);
    const Ref<CenterOnChild> self(this);
    // Set replaces the handler of an earlier centring, so a spring that is started again does not
    // report twice. The Ref lets the spring outlive this component: the handler then finds null
    // and does nothing.
    BoundAction::Set(spring.onFinished, BoundAction(Callback<>([self] {
                         if (CenterOnChild* centre = self.Get()) centre->FinishedSpring();
                     })));
    onCenter(m_Centered.Get());
}

void CenterOnChild::FinishedSpring() {
    BoundAction::Run(onFinished, Ref<Component>(this));
}

void CenterOnChild::OnEnabled() {
    if (ScrollView* view = GetScrollView()) view->SetCenterOnChild(Ref<CenterOnChild>(this));
}

}  // namespace engine

/*
 * Eases an object's local position to a target, moving the panel's clip offset the other way so
 * the window stays still, then snaps, disables itself and runs the finish actions. ScrollView
 * starts it through Begin to bring content back inside.
 */
#include "engine/widgets/SpringPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringMath.h"

namespace engine {

DESCRIBE(SpringPanel, Component) {
    FIELD(m_Target);
    FIELD(m_Strength);
    FIELD(onFinished);
}

namespace {
// Closer than this (squared units) counts as arrived.
constexpr float kArrived = 0.01f;
}  // namespace

SpringPanel& SpringPanel::Begin(SceneObject& object, const glm::vec3& position, float strength) {
    // An existing spring is reused, so a second call redirects a running movement.
    SpringPanel* spring = object.FindComponent<SpringPanel>();
    if (!spring) spring = object.AddComponent<SpringPanel>().Get();
    spring->m_Target = position;
    spring->m_Strength = strength;
    spring->SetEnabled(true);
    return *spring;
}

void SpringPanel::OnFrame() {
    Transform& transform = GetTransform();
    const glm::vec3 before = transform.GetLocalPosition();
    glm::vec3 after = SpringMath::SpringLerp(before, m_Target, m_Strength, Time::UnscaledDelta());
    const bool arrived = glm::dot(after - m_Target, after - m_Target) < kArrived;
    // Easing alone only approaches the target, so the last 0.1 unit is jumped.
    if (arrived) after = m_Target;
    const glm::vec3 moved = after - before;
    transform.SetLocalPosition(after);
    if (auto* panel = GetSceneObject().FindComponent<Panel>()) {
        panel->SetClipOffset(panel->GetClipOffset() - glm::vec2(moved));
    }
    if (auto* view = GetSceneObject().FindComponent<ScrollView>()) view->UpdateScrollbars(false);
    if (!arrived) return;
    // Disabled before the actions run, so one that calls Begin again keeps its new movement.
    SetEnabled(false);
    const Ref<SpringPanel> previous = s_Current;
    s_Current = Ref<SpringPanel>(this);
    BoundAction::Run(onFinished, Ref<Component>(this));
    // Restoring the earlier value keeps nested finishes correct.
    s_Current = previous;
}

}  // namespace engine

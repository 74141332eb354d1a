/*
 * Moves an object a step closer to its target on each OnFrame and stops on arrival. Begin reuses
 * the object's spring or adds one, sets its target and enables it. OnFrame steps, snaps, disables
 * the component and then runs the finished list, during which s_Current names this spring.
 */
#include "engine/widgets/SpringPosition.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/SpringMath.h"

namespace engine {

DESCRIBE(SpringPosition, Component) {
    FIELD(m_Target);
    FIELD(m_Strength);
    FIELD(m_WorldSpace);
    FIELD(m_IgnoreTimeScale);
    FIELD(onFinished);
}

namespace {
// Closer than this (squared units) counts as arrived.
constexpr float kArrived = 0.01f;
}  // namespace

SpringPosition& SpringPosition::Begin(SceneObject& object, const glm::vec3& position, float strength) {
    SpringPosition* spring = object.FindComponent<SpringPosition>();
    if (!spring) spring = object.AddComponent<SpringPosition>().Get();
    spring->m_Target = position;
    spring->m_Strength = strength;
    spring->SetEnabled(true);
    return *spring;
}

void SpringPosition::OnFrame() {
    const float deltaTime = m_IgnoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    Transform& transform = GetTransform();
    const glm::vec3 from = m_WorldSpace ? transform.GetPosition() : transform.GetLocalPosition();
    glm::vec3 to = SpringMath::SpringLerp(from, m_Target, m_Strength, deltaTime);
    // The distance is compared squared: an offset of 0.1 units gives 0.01. The arriving step
    // snaps, so the object ends exactly on the target.
    const bool arrived = glm::dot(to - m_Target, to - m_Target) < kArrived;
    if (arrived) to = m_Target;
    if (m_WorldSpace) {
        transform.SetPosition(to);
    } else {
        transform.SetLocalPosition(to);
    }
    if (!arrived) return;
    // Disabled before the list runs, so an action that calls Begin on this object again leaves the
    // spring enabled.
    SetEnabled(false);
    const Ref<SpringPosition> previous = s_Current;
    s_Current = Ref<SpringPosition>(this);
    BoundAction::Run(onFinished, Ref<Component>(this));
    s_Current = previous;
}

}  // namespace engine

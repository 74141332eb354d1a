/*
 * Moves its object from a stored start position to a target whose position is read afresh each
 * frame. StartReturnFire resets the effects, the timer and the spin; OnFrame then advances the
 * flight until the timer reaches the duration, when it reports the arrival, plays the explosion
 * and schedules End.
 */
#include "spline/props/ReturnFireObject.h"

#include <algorithm>

#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/reflect/MathFieldTraits.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(ReturnFireObject, engine::Component) {
    FIELD(m_DustParticleSystem);
    FIELD(m_GroundHitParticleSystem);
    FIELD(m_ExplosionParticleSystem);
    FIELD(m_Animation);
    FIELD(m_Mesh);
    FIELD(started);
    FIELD(m_CollisionRoot);
    FIELD(m_StartPos);
    FIELD(m_Timer);
    FIELD(m_Duration);
    FIELD(m_AnimationSpeed);
    FIELD(m_TargetObj);
    FIELD(m_Rotation);
    METHOD(End);
}

void ReturnFireObject::StartReturnFire(const engine::AnimationCurve& curve, float duration,
                                       engine::Ref<engine::Transform> target,
                                       std::function<void(engine::SceneObject&)> onComplete) {
    if (engine::ParticleSystem* groundHit = m_GroundHitParticleSystem.Get()) groundHit->Stop(true);
    if (engine::ParticleSystem* dust = m_DustParticleSystem.Get()) dust->Stop(true);
    if (engine::Animation* animation = m_Animation.Get()) animation->Stop();
    if (engine::SceneObject* collision = m_CollisionRoot.Get()) collision->SetActive(false);
    m_AnimationSpeed = curve;
    m_Duration = duration;
    m_TargetObj = target;
    m_AttackComplete = std::move(onComplete);
    m_StartPos = GetTransform().GetPosition();
    started = true;
    m_Timer = 0;
    engine::Random& random = engine::Random::Global();
    for (int axis = 0; axis < 3; ++axis) m_Rotation[axis] = random.Range(kMinSpin, kMaxSpin);
}

void ReturnFireObject::OnFrame() {
    // started stays true until End runs, so the timer test is what keeps the arrival block below
    // from running again.
    if (!started || m_Timer >= m_Duration) return;
    m_Timer += engine::Time::Delta();
    // The clamp keeps an overshooting curve from carrying the object past the target. With a
    // duration of 2 and a timer of 0.5 the curve is read at 0.25.
    const float progress = std::clamp(m_AnimationSpeed.Evaluate(m_Timer / m_Duration), 0.0f, 1.0f);
    GetTransform().SetPosition(m_StartPos + (m_TargetObj->GetPosition() - m_StartPos) * progress);
    // The position is already updated here, so the callback sees the object where the flight
    // ended.
    if (m_Timer >= m_Duration) {
        if (m_AttackComplete) m_AttackComplete(GetSceneObject());
        if (engine::ParticleSystem* explosion = m_ExplosionParticleSystem.Get()) explosion->Play(true);
        // End is named by a string, which has to follow any rename of the method.
        Invoke("End", kEndDelay);
    }
    if (engine::Transform* mesh = m_Mesh.Get()) {
        // Multiplying onto the current rotation makes the spin add up by one fixed step per frame.
        mesh->SetLocalRotation(mesh->GetLocalRotation() * engine::Quaternions::Euler(m_Rotation));
    }
}

}  // namespace game

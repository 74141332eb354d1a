#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/animation/Animation.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

/// A thrown object: flies from where it is to a moving target along a progress curve, spinning, and explodes on
/// arrival.
class ReturnFireObject final : public engine::Component {
    DESCRIBED(ReturnFireObject);

public:
    static constexpr float kMinSpin = 30;  // degrees per frame about each axis
    static constexpr float kMaxSpin = 50;  // degrees per frame about each axis
    static constexpr float kEndDelay = 2;  // seconds from the explosion to End

    void OnFrame() override;

    /// Starts the flight from the current position towards `target`; `onComplete` hears of the arrival.
    void StartReturnFire(const engine::AnimationCurve& curve, float duration, engine::Ref<engine::Transform> target,
                         std::function<void(engine::SceneObject&)> onComplete);
    void End() { started = false; }

    engine::Ref<engine::ParticleSystem> m_DustParticleSystem;
    engine::Ref<engine::ParticleSystem> m_GroundHitParticleSystem;
    engine::Ref<engine::ParticleSystem> m_ExplosionParticleSystem;
    engine::Ref<engine::Animation> m_Animation;
    /// The spinning mesh.
    engine::Ref<engine::Transform> m_Mesh;
    bool started = false;
    engine::Ref<engine::SceneObject> m_CollisionRoot;
    glm::vec3 m_StartPos{0};
    float m_Timer = 0;
    float m_Duration = 1;  // seconds
    /// Flight progress over normalised time.
    engine::AnimationCurve m_AnimationSpeed;
    engine::Ref<engine::Transform> m_TargetObj;
    std::function<void(engine::SceneObject&)> m_AttackComplete;
    glm::vec3 m_Rotation{0};
};

}  // namespace game

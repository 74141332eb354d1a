/*
 * Each frame turns the whole object to the camera, then rolls and scales the glow child within
 * that facing. The clock and roll restart on enable, so a reused pickup replays its pulse from the
 * beginning.
 */
#include "run/pickups/PickupGlow.h"

#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(PickupGlow, engine::Component) {
    FIELD(m_ScaleCurve);
}

namespace {
constexpr float kGlowSpinSpeed = 50;  // degrees per second
}  // namespace

void PickupGlow::OnStarted() {
    m_Transform = &GetTransform();
    if (engine::SceneObject* glow = GetSceneObject().FindChild("Glowy_1")) m_TransformGlow1 = &glow->GetTransform();
    // The first glow to start fills the shared reference; later ones find it set and skip the
    // search.
    if (!*m_Camera) {
        if (engine::Camera* camera = engine::Camera::GetMain()) *m_Camera = &camera->GetTransform();
    }
}

void PickupGlow::OnEnabled() {
    m_Time = 0;
    m_Spin1 = 0;
    m_Spin2 = 60;
}

void PickupGlow::OnFrame() {
    if (engine::Transform* camera = m_Camera->Get()) GetTransform().LookAt(camera->GetPosition());
    if (engine::Transform* glow = m_TransformGlow1.Get()) {
        m_Rotation = engine::Quaternions::ToEuler(glow->GetLocalRotation());
        m_Spin1 += kGlowSpinSpeed * engine::Time::Delta();
        // Only z is replaced, so the child's x and y tilt survive. The roll is summed in its own
        // field, not read back from the rotation.
        m_Rotation.z = m_Spin1;
        glow->SetLocalRotation(engine::Quaternions::Euler(m_Rotation));
        glow->SetLocalScale(glm::vec3(m_ScaleCurve.Evaluate(m_Time)));
    }
    m_Time += engine::Time::Delta();
}

}  // namespace game

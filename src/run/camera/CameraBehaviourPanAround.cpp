/*
 * Moves the camera round the focus on a circle spanned by the focus's right and forward axes. The
 * angle advances with game time only while in use; otherwise, or without a focus, the last pose
 * stays.
 */
#include "run/camera/CameraBehaviourPanAround.h"

#include <cmath>

#include "engine/math/Quaternions.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(CameraBehaviourPanAround, CameraBehaviour) {
    FIELD(m_Speed);
    FIELD(m_Height);
    FIELD(m_Distance);
    FIELD(m_StartAngle);
    FIELD(m_CarHeight);
}

namespace {
constexpr float kPi = 3.1415927f;
}

void CameraBehaviourPanAround::InternalUpdate() {
    const engine::Transform* focus = Focus();
    if (!inUse || !focus) return;
    angle += engine::Time::Delta() * m_Speed;
    ml_Rad = angle * kPi / 180;
    // At 0 degrees the camera is on the focus's right, at 90 degrees in front of it.
    m_OffestVector = focus->Right() * std::cos(ml_Rad) + focus->Forward() * std::sin(ml_Rad);
    m_HeightVector = glm::vec3(0, m_Height, 0);
    m_CarHeightVector = glm::vec3(0, m_CarHeight, 0);
    position = focus->GetLocalPosition() + m_OffestVector * m_Distance + m_HeightVector;
    rotation = engine::Quaternions::LookRotation(focus->GetLocalPosition() - position + m_CarHeightVector);
}

void CameraBehaviourPanAround::Reset() {
    CameraBehaviour::Reset();
    angle = m_StartAngle;
}

void CameraBehaviourPanAround::BeginUse() {
    CameraBehaviour::BeginUse();
    // Restarts the circle, so every use opens from the same side.
    angle = m_StartAngle;
}

}  // namespace game

/*
 * Holds the camera on a marker, or blends it from the current marker to a requested one.
 * NewCameraPositon either cuts or stores a pending move, and InternalUpdate advances that move
 * until the new marker becomes the current one. A set m_NewCameraTransform is what signals a move
 * in progress.
 */
#include "run/camera/CameraBehaviourFollowCutscene.h"

#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(CameraBehaviourFollowCutscene, CameraBehaviour) {
    FIELD(m_CameraTransform);
    FIELD(m_CameraMovementSpeed);
    FIELD(m_Tween);
    FIELD(m_Offset);
}

namespace {
/// Seconds at or below which a move is a cut.
constexpr float kCutTime = 0.01f;
}  // namespace

void CameraBehaviourFollowCutscene::InternalUpdate() {
    const engine::Transform* marker = m_CameraTransform.Get();
    if (!marker) return;
    if (const engine::Transform* next = m_NewCameraTransform.Get()) {
        // Unscaled time lets a move finish even while the game's time scale is 0.
        m_NewCameraTime -= engine::Time::UnscaledDelta();
        if (m_NewCameraTime <= 0) {
            m_CameraTransform = m_NewCameraTransform;
            m_Offset = m_NewOffset;
            m_NewCameraTransform = {};
            rotation = next->GetRotation();
            position = next->GetPosition() + m_Offset;
        } else {
            // Turns the time left into progress: a 2 s move has a delta of 0.5, so with 0.5 s left
            // the curve is sampled at 0.75.
            const float s = m_Tween.Evaluate(1 - m_NewCameraTime * m_NewCameraTimeDelta);
            rotation = engine::Quaternions::Slerp(marker->GetRotation(), next->GetRotation(), s);
            position = engine::Vectors::Slerp(marker->GetPosition() + m_Offset, next->GetPosition() + m_NewOffset, s);
        }
        // Holds the shake's clock during a move while still adding its last offset.
        DoShake(true);
        return;
    }
    rotation = marker->GetRotation();
    position = marker->GetPosition() + m_Offset;
    DoShake(false);
}

void CameraBehaviourFollowCutscene::Reset() {
    CameraBehaviour::Reset();
    m_NewCameraTransform = {};
    m_NewOffset = glm::vec3(0);
}

void CameraBehaviourFollowCutscene::NewCameraPositon(engine::Transform* marker, const glm::vec3& offset, float time) {
    if (!marker) return;
    if (time <= kCutTime || !m_CameraTransform) {
        m_CameraTransform = engine::Ref<engine::Transform>(marker);
        m_Offset = offset;
        // Drops a pending move, which would otherwise carry on from the new marker at the next
        // update.
        m_NewCameraTransform = {};
        return;
    }
    m_NewCameraTransform = engine::Ref<engine::Transform>(marker);
    m_NewOffset = offset;
    m_NewCameraTime = time;
    // The division is safe from zero because times up to kCutTime have already returned above.
    m_NewCameraTimeDelta = 1 / time;
}

}  // namespace game

/*
 * Supplies what the camera behaviours share: the published pose, the start and end of use, the
 * shake and the world-bend sway. A derived InternalUpdate writes position and rotation, and
 * InterpolateUpdateResults then copies them to the behaviour's own transform. Player data, aspect
 * scale and focus come through the controller, with a still player, 1 and null as fallbacks when
 * none is set.
 */
#include "run/camera/CameraBehaviour.h"

#include <cmath>

#include "engine/math/Quaternions.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/camera/CameraController.h"
#include "spline/effects/VrokWorldBendController.h"

namespace game {

DESCRIBE(CameraBehaviour, engine::Component) {
    FIELD(fieldOfView);
    FIELD(transitionTime);
    FIELD(returnBehaviour);
    FIELD(m_Shake);
    FIELD(m_ShakeAmplify);
    FIELD(m_TimeAmplify);
    FIELD(m_ShakeFade);
    FIELD(XAxisBendCurve);
    FIELD(XAxisBendDuration);
    FIELD(XAxisBendMax);
    FIELD(XAxisBendMin);
    FIELD(_xBendTimer);
    FIELD(YAxisBendCurve);
    FIELD(YAxisBendDuration);
    FIELD(YAxisBendMax);
    FIELD(YAxisBendMin);
    FIELD(_yBendTimer);
}

namespace {

/// Advances a sway clock and gives the sway's size on that axis. A period of 0 keeps the clock at 0 and samples
/// the curve's start, so no NaN reaches the bend.
float Sway(float& timer, float duration, const engine::AnimationCurve& curve, float minimum, float maximum,
           bool advance) {
    if (advance) timer += engine::Time::Delta();
    // The wrap drops the overshoot and restarts at 0, so the fraction stays within 0 to 1.
    if (timer > duration) timer = 0;
    const float fraction = duration > 0 ? timer / duration : 0;
    const float half = (maximum - minimum) / 2;
    // Maps a curve value of -1 to the minimum and 1 to the maximum: with -2 and 4, half is 3, so
    // -1 gives -2, 0 gives 1 and 1 gives 4.
    return half * curve.Evaluate(fraction) + half + minimum;
}

const CameraPlayerView kStillPlayer{};

}  // namespace

const CameraPlayerView& CameraBehaviour::Player() const {
    const CameraController* owner = controller();
    return owner ? owner->PlayerView() : kStillPlayer;
}

float CameraBehaviour::AspectScale() const {
    const CameraController* owner = controller();
    return owner ? owner->AspectScale() : 1;
}

engine::Transform* CameraBehaviour::Focus() const {
    const CameraController* owner = controller();
    return owner ? owner->focusTransform.Get() : nullptr;
}

void CameraBehaviour::InterpolateUpdateResults() {
    GetTransform().SetLocalPosition(position);
    GetTransform().SetLocalRotation(rotation);
}

void CameraBehaviour::Reset() {
    m_Transform = engine::Ref<engine::Transform>(&GetTransform());
    rotation = engine::Quaternions::kIdentity;
}

// Rewinds both sway clocks, so each use starts its bend at the beginning of the curves. Overrides
// call this first, then set up their own state.
void CameraBehaviour::BeginUse() {
    m_UseShake = false;
    _xBendTimer = 0;
    _yBendTimer = 0;
    inUse = true;
}

void CameraBehaviour::EndUse() {
    m_UseShake = false;
    inUse = false;
}

void CameraBehaviour::UpdateWorldBend(VrokWorldBendController& bend, float weight) {
    // During a blend the clocks stand still and only the weight changes the share: a sway of 4 at
    // weight 0.25 adds 1.
    const bool inCharge = weight >= 1;
    const float x = Sway(_xBendTimer, XAxisBendDuration, XAxisBendCurve, XAxisBendMin, XAxisBendMax, inCharge);
    const float y = Sway(_yBendTimer, YAxisBendDuration, YAxisBendCurve, YAxisBendMin, YAxisBendMax, inCharge);
    bend.SetBendX(bend.GetBendX() + x * weight);
    bend.SetBendY(bend.GetBendY() + y * weight);
}

void CameraBehaviour::ApplyReturnBehaviour() {
    CameraController* owner = controller();
    if (returnBehaviour && owner) owner->BeginUse(returnBehaviour.Get(), true);
}

void CameraBehaviour::CamersShake(bool shake) {
    m_UseShake = shake;
    m_ShakeAmount = m_ShakeFade;
}

CameraController* CameraBehaviour::controller() const {
    return m_Controller.Get();
}

void CameraBehaviour::controller(CameraController* owner) {
    m_Controller = engine::Ref<CameraController>(owner);
}

engine::Transform* CameraBehaviour::transform() const {
    return m_Transform.Get();
}

// Adds to position, so the caller must have written a fresh position this frame; otherwise the
// offsets would pile up.
void CameraBehaviour::DoShake(bool pause) {
    if (!m_UseShake) return;
    if (!pause) {
        const float delta = engine::Time::Delta();
        m_ShakeAmount -= delta;
        if (m_ShakeAmount < 0) {
            m_ShakeAmount = 0;
            m_UseShake = false;
        }
        m_ShakeTime += delta * m_TimeAmplify;
        m_ShakePos = m_ShakeAmplify * glm::vec3(m_Shake.Evaluate(m_ShakeTime.x), m_Shake.Evaluate(m_ShakeTime.y),
                                                m_Shake.Evaluate(m_ShakeTime.z));
    }
    // Runs when paused too, so the last offset is held instead of the view jumping back. With 0.25
    // s left the offset is scaled to a quarter, and at 0 it adds nothing.
    position += m_ShakeAmount < 1 ? m_ShakePos * m_ShakeAmount : m_ShakePos;
}

}  // namespace game

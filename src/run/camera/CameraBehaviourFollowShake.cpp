/*
 * Adds a random jolt to the follow pose while in use, then returns the camera once the jolt has
 * run out. BeginUse rewinds the clock, so each use plays the jolt again.
 */
#include "run/camera/CameraBehaviourFollowShake.h"

#include "engine/math/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/time/Time.h"
#include "run/camera/CameraController.h"

namespace game {

DESCRIBE(CameraBehaviourFollowShake, CameraBehaviourFollow) {
    FIELD(shakeIntensity);
    FIELD(shakeDuration);
    FIELD(shakeFullIntensityFraction);
    FIELD(time);
}

void CameraBehaviourFollowShake::InternalUpdate() {
    CameraBehaviourFollow::InternalUpdate();
    if (!inUse) return;
    // At time scale 0 the jolt neither shows nor advances.
    if (time < shakeDuration && engine::Time::Scale() > 0) {
        engine::Random& random = engine::Random::Global();
        glm::vec3 jolt;
        jolt.x = random.Range(-shakeIntensity.x, shakeIntensity.x);
        jolt.y = random.Range(-shakeIntensity.y, shakeIntensity.y);
        jolt.z = random.Range(-shakeIntensity.z, shakeIntensity.z);
        const float full = shakeDuration * shakeFullIntensityFraction;
        // With a duration of 2 and a fraction of 0.5, the jolt is full until 1 s and half strength
        // at 1.5 s. A fraction of 1 never reaches the division, whose divisor would be 0.
        const float fade = time < full ? 1 : 1 - (time - full) / (shakeDuration - full);
        position += jolt * fade;
        time += engine::Time::Delta();
    }
    const CameraController* owner = controller();
    // Waits for a running transition to end before starting the one back.
    if (time >= shakeDuration && returnBehaviour && owner && !owner->InTransition()) ApplyReturnBehaviour();
}

void CameraBehaviourFollowShake::BeginUse() {
    CameraBehaviourFollow::BeginUse();
    time = 0;
}

}  // namespace game

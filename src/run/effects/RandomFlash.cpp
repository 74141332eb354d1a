/*
 * One countdown times both phases: the target is hidden until it drops below zero and shown until
 * it passes -duration.
 */
#include "run/effects/RandomFlash.h"

#include "engine/math/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(RandomFlash, engine::Component) {
    FIELD(minTime);
    FIELD(maxTime);
    FIELD(duration);
    FIELD(target);
}

void RandomFlash::OnEnabled() {
    m_Countdown = engine::Random::Global().Range(minTime, maxTime);
}

void RandomFlash::OnFrame() {
    m_Countdown -= engine::Time::Delta();
    if (engine::SceneObject* shown = target.Get()) shown->SetActive(m_Countdown < 0);
    // Drawn after the target was set, so the target stays shown for this frame and hides on the
    // next.
    if (m_Countdown < -duration) m_Countdown = engine::Random::Global().Range(minTime, maxTime);
}

}  // namespace game

/*
 * Tweens the engine's time scale, which is global: two of these running at once would overwrite
 * each other's value.
 */
#include "run/effects/TweenTime.h"

#include <algorithm>

#include "engine/reflect/Describe.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(TweenTime, engine::Tween) {
    FIELD(from);
    FIELD(to);
}

TweenTime& TweenTime::Begin(engine::SceneObject& object, float duration, float scale) {
    TweenTime& tween = Prepare<TweenTime>(object, duration);
    return Aim(tween, tween.GetValue(), scale);
}

float TweenTime::GetValue() const {
    return engine::Time::Scale();
}

// A curve that overshoots must not make time run backwards.
void TweenTime::SetValue(float value) {
    engine::Time::SetScale(std::max(value, 0.0f));
}

void TweenTime::OnUpdate(float factor, bool) {
    // From 1 to 0, a factor of 1.1 gives -0.1, which SetValue holds at 0.
    SetValue(from + (to - from) * factor);
}

}  // namespace game

/*
 * Pushes one progress value into both the fill sprite and the dial, skipping whichever is not
 * assigned.
 */
#include "run/pickups/PickupBar.h"

#include "engine/math/Quaternions.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/Widget.h"

namespace game {

DESCRIBE(PickupBar, engine::Component) {
    FIELD(progressBar);
    FIELD(_dialPivot);
    FIELD(icon);
    FIELD(quantity);
    FIELD(tweenPosition);
    FIELD(tweenAlpha);
}

void PickupBar::progress(float value) {
    _progress = value;
    if (engine::Sprite* bar = progressBar.Get()) bar->SetFillAmount(value);
    if (engine::Widget* dial = _dialPivot.Get()) {
        // A value of 0.25 gives 90 degrees. The value is not clamped here, so the caller keeps it
        // within 0 to 1.
        dial->GetTransform().SetLocalRotation(engine::Quaternions::Euler(0, 0, value * 360));
    }
}

}  // namespace game

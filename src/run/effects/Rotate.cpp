/*
 * Turns the object by rotateSpeed times the frame's seconds: 90 over 0.5 s is 45 degrees.
 */
#include "run/effects/Rotate.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(Rotate, engine::Component) {
    FIELD(rotateSpeed);
}

void Rotate::OnFrame() {
    GetTransform().Rotate(rotateSpeed * engine::Time::Delta());
}

}  // namespace game

/*
 * Describes a tween that has no fields of its own.
 */
#include "run/effects/TweenWait.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(TweenWait, engine::Tween) {}

}  // namespace game

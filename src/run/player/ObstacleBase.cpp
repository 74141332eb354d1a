/*
 * Registers the obstacle component and its empty contact method for reflection.
 */
#include "run/player/ObstacleBase.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ObstacleBase, engine::Component) {
    METHOD(OnCollidedWithKart);
}

}  // namespace game

/*
 * Lists the two template paths of a part for reflection.
 */
#include "trackobjects/base/ModelCollisionPaths.h"

namespace game {

DESCRIBE(ModelCollisionPaths, void) {
    FIELD(model);
    FIELD(collision);
}

}  // namespace game

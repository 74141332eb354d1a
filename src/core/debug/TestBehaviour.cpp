/*
 * Describes the component's two text fields to the engine.
 */
#include "core/debug/TestBehaviour.h"

namespace game {

DESCRIBE(TestBehaviour, engine::Component) {
    FIELD(startValue);
    FIELD(otherValue);
}

}  // namespace game

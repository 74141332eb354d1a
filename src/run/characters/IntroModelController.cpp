/*
 * Registers the two authored references, which other code reads through the header's getters.
 */
#include "run/characters/IntroModelController.h"

#include "engine/scene/Transform.h"
#include "run/effects/AnimateUVs.h"

namespace game {

DESCRIBE(IntroModelController, engine::Component) {
    FIELD(m_CarpetAnimator);
    FIELD(m_DorikCarpetPosition);
}

}  // namespace game

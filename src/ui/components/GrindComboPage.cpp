/*
 * Describes the list of combo objects to the engine, without behaviour.
 */
#include "ui/components/GrindComboPage.h"

#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(GrindComboPage, engine::Component) {
    FIELD(grindCombos);
}

}  // namespace game

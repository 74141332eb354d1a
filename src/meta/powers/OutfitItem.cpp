/*
 * Describes the bone name list to reflection, so that models can carry it.
 */
#include "meta/powers/OutfitItem.h"

namespace game {

DESCRIBE(OutfitItem, engine::Component) {
    FIELD(bones);
}

}  // namespace game

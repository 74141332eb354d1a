/*
 * Exposes IdentifierName to reflection, so that authored data can set it.
 */
#include "store/shop/PurchaseTutorialIdentifier.h"

namespace game {

DESCRIBE(PurchaseTutorialIdentifier, engine::Component) {
    FIELD(IdentifierName);
}

}  // namespace game

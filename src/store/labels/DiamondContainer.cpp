/*
 * Registers the gem container under CurrencyContainerBase, with no fields of its own.
 */
#include "store/labels/DiamondContainer.h"

namespace game {

DESCRIBE(DiamondContainer, CurrencyContainerBase) {}

}  // namespace game

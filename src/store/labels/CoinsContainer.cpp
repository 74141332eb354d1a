/*
 * Registers the coin container under CurrencyContainerBase, with no fields of its own.
 */
#include "store/labels/CoinsContainer.h"

namespace game {

DESCRIBE(CoinsContainer, CurrencyContainerBase) {}

}  // namespace game

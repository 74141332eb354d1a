/*
 * Registers a screen that describes no fields or methods beyond UIScreen's own.
 */
#include "store/prompts/DisclaimerPopup.h"

namespace game {

DESCRIBE(DisclaimerPopup, UIScreen) {}

}  // namespace game

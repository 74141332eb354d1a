/*
 * Registers the start-boost screen for reflection, exposing no members.
 */
#include "run/boost/BoostStartOverlay.h"

namespace game {

DESCRIBE(BoostStartOverlay, UIScreen) {}

}  // namespace game

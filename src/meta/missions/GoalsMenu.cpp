/*
 * Registers the goals menu with reflection and defines its defaulted constructor and destructor.
 */
#include "meta/missions/GoalsMenu.h"

namespace game {

DESCRIBE(GoalsMenu, MultiChildMenu) {}

GoalsMenu::GoalsMenu() = default;
GoalsMenu::~GoalsMenu() = default;

}  // namespace game

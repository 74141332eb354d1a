/*
 * Creates the shared debug window state through a function-local static on first use.
 */
#include "track/setup/EndlessDebugWin.h"

#include "engine/scene/WorldStatic.h"

namespace game {

EndlessDebugWin& EndlessDebugWin::Instance() {
    static engine::WorldStatic<EndlessDebugWin> shared;
    return *shared;
}

}  // namespace game

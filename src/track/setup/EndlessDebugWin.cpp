#include "track/setup/EndlessDebugWin.h"

#include "core/singleton/WorldStatic.h"

namespace game {

EndlessDebugWin& EndlessDebugWin::Instance() {
    static WorldStatic<EndlessDebugWin> shared;
    return *shared;
}

}  // namespace game

#pragma once
#include "engine/math/Rect.h"

namespace game {

/// The sequencer's debug window state, one shared instance.
struct EndlessDebugWin {
    engine::Rect window;
    bool expanded = false;
    bool showQueue = false;
    bool show = false;

    /// The instance of the current world: a new world starts with the window closed.
    static EndlessDebugWin& Instance();
    /// Toggling the window flips `show`.
    void Toggle() { show = !show; }
};

}  // namespace game

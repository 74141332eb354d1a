#pragma once
#include "engine/math/Rect.h"

namespace game {

/// The sequencer's debug window state, one shared instance.
struct EndlessDebugWin {
    engine::Rect window;
    bool expanded = false;
    bool showQueue = false;
    bool show = false;

    static EndlessDebugWin& Instance() {
        static EndlessDebugWin shared;
        return shared;
    }
    /// Toggling the window flips `show`.
    void Toggle() { show = !show; }
};

}  // namespace game

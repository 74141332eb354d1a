#pragma once
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"

namespace engine {
class World;
}

namespace game {

/// The device back key (Escape on a desktop) and its one handler. The screen that shows binds it; the handler runs
/// once each time the key is released while the key is enabled, and may rebind the key while it runs.
/// The game controller's `BackButtonFN` and `BackButtonEnabled` are these; it clears the handler on every change
/// of game state and when a run is left.
class BackKey {
public:
    static void Bind(engine::Callback<> handler);
    /// No handler: the key does nothing until a screen binds it.
    static void Clear();
    static bool IsBound();
    /// While disabled the key is ignored (the wait panel's cancel button shows).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    /// Makes `world` read the key each frame; worlds made with their systems do so already.
    static void Attach(engine::World& world);
    /// Runs the handler as a release of the key does: nothing while disabled or unbound.
    static void Press();
};

}  // namespace game

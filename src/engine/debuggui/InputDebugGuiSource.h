#pragma once
#include "engine/debuggui/DebugGuiInput.h"

namespace engine {

/// The debug windows' input read from the engine's input of the current world: the mouse (or the first touch)
/// as the pointer, its buttons and wheel, typed text and the editing keys. The GUI pass uses it whenever the
/// world has an input and no other source was set.
class InputDebugGuiSource final : public DebugGuiInputSource {
public:
    void Read(DebugGuiInput& input) override;
};

}  // namespace engine

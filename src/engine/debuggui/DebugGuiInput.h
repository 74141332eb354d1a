#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

namespace engine {

/// Keys that the debug windows use for editing text and moving between fields.
enum class DebugGuiKey {
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Delete,
    Backspace,
    Enter,
    Escape,
    A,
    C,
    V,
    X,
    Z,
    Count
};

/// What the debug windows read of the player's input in one frame.
struct DebugGuiInput {
    /// Pixels from the bottom left of the screen; negative when there is no pointer.
    glm::vec2 pointer{-1};
    /// Left, right and middle button held.
    std::array<bool, 3> buttons{};
    /// Notches the wheel turned this frame; positive is away from the player.
    float wheel = 0;
    /// Typed this frame, in UTF-8.
    std::string text;
    std::array<bool, static_cast<size_t>(DebugGuiKey::Count)> keys{};
    bool control = false;
    bool shift = false;
};

/// Where the debug windows take their input from: a service of the world (World::SetService). Without one they
/// read the world's engine input (InputDebugGuiSource); with neither they are drawn but cannot be touched.
class DebugGuiInputSource {
public:
    virtual ~DebugGuiInputSource() = default;
    /// Fills in this frame's input.
    virtual void Read(DebugGuiInput& input) = 0;
};

}  // namespace engine

#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/widgets/PointerHandler.h"

namespace engine {

/// Where input enters the widget system: pixels count from the bottom left of the window. The input system
/// calls it; tests call it with made-up events. Events queue and are routed at the start of the next frame.
class PointerFeed {
public:
    virtual ~PointerFeed() = default;
    virtual void PointerDown(int id, glm::vec2 pixel) = 0;
    virtual void PointerMove(int id, glm::vec2 pixel) = 0;
    virtual void PointerUp(int id, glm::vec2 pixel) = 0;
    /// A mouse wheel turn at a pixel: positive away from the player.
    virtual void Wheel(glm::vec2 pixel, float delta) = 0;
    /// Text typed while a text input has the focus, as UTF-8.
    virtual void TypeText(std::string_view text) = 0;
    virtual void PressKey(EditKey key) = 0;
    /// The window's size in pixels.
    virtual void SetScreenSize(glm::ivec2 pixels) = 0;
};

}  // namespace engine

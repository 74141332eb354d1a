#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class RenderSystem;
class Window;
}  // namespace engine

namespace playtest {

class PlayerActions;

/// Draws the frames that `shot` saves. A hidden window, opened at the first shot, gives the GL ES context; the
/// render system draws into it only for the frame being shot, so every other frame runs without drawing. What it
/// sent to the graphics card stays there for the next shot. In a playtest window, where every frame draws, the
/// shot is the next frame as shown there.
class ScreenShooter {
public:
    explicit ScreenShooter(glm::ivec2 size);
    ~ScreenShooter();
    ScreenShooter(const ScreenShooter&) = delete;
    ScreenShooter& operator=(const ScreenShooter&) = delete;

    /// Runs the next frame with drawing on and writes it to `file` as a PNG image. False, with why in `error`.
    bool Shoot(PlayerActions& player, const std::string& file, std::string& error);

private:
    glm::ivec2 m_Size;
    std::unique_ptr<engine::Window> m_Window;
    engine::RenderSystem* m_Render = nullptr;  // drawing paused between shots, into m_Window's context
};

}  // namespace playtest

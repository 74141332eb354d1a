#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class RenderPresenter;
class Window;
class World;
}  // namespace engine

namespace playtest {

/// A real window for `--window`: every frame is drawn into it and shown, so the frames that a script times are a
/// player's frames (the step, the drawing and the swap), not the step alone. Vsync is off, so a frame takes what
/// the machine needs for it. The window is opened before the world and closed after it, so that the drawing can
/// free its resources while the context exists.
class PlaytestWindow {
public:
    /// Opens a shown window of `size` pixels. None, with why in `error`, when there is no display or GL ES 3.
    static std::unique_ptr<PlaytestWindow> Open(glm::ivec2 size, std::string& error);
    ~PlaytestWindow();
    PlaytestWindow(const PlaytestWindow&) = delete;
    PlaytestWindow& operator=(const PlaytestWindow&) = delete;

    /// Has `world` draw into the window and show each frame at its end. False, with why in `error`.
    bool Show(engine::World& world, std::string& error);

private:
    PlaytestWindow() = default;

    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::RenderPresenter> m_Presenter;
};

}  // namespace playtest

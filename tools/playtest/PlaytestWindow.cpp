/*
 * Opens a window and has a world draw into it. Open must succeed before Show, which attaches the
 * presenter at the window's pixel size and then adds a system that swaps the buffers as each step
 * ends.
 */
#include "playtest/PlaytestWindow.h"

#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"
#include "engine/window/RenderPresenter.h"
#include "engine/window/Window.h"

namespace playtest {

namespace {

/// Shows the frame at the very end of each step. The script gives all the input: the window's own events are
/// left unread.
class ShowEachFrame final : public engine::WorldSystem {
public:
    explicit ShowEachFrame(engine::Window& window) : m_Window(window) {}

    void EndFrame() override { m_Window.SwapBuffers(); }
    int Order() const override { return 1000; }

private:
    // A plain reference: the window must outlive the world that holds this system.
    engine::Window& m_Window;
};

}  // namespace

std::unique_ptr<PlaytestWindow> PlaytestWindow::Open(glm::ivec2 size, std::string& error) {
    engine::WindowOptions options;
    options.title = "Rumble Run playtest";
    options.width = size.x;
    options.height = size.y;
    options.vsync = false;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, error);
    if (!window) return nullptr;
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<PlaytestWindow> result(new PlaytestWindow());
    result->m_Window = std::move(window);
    return result;
}

// Defined here because the unique_ptr members need the complete window and presenter types to
// delete them.
PlaytestWindow::~PlaytestWindow() = default;

bool PlaytestWindow::Show(engine::World& world, std::string& error) {
    m_Presenter = engine::RenderPresenter::Attach(world, m_Window->PixelSize());
    if (!m_Presenter) {
        error = "the world cannot draw into the window (see the log)";
        return false;
    }
    world.AddSystem(std::make_unique<ShowEachFrame>(*m_Window));
    return true;
}

}  // namespace playtest

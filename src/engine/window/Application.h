#pragma once
#include <glm/glm.hpp>

namespace engine {

class FramePresenter;
class Input;
class Window;
class World;

/// The frame loop of the game on the desktop: each frame pumps the window's events into the input, steps the
/// world by the real time that the last frame took, has the frame presented and waits out the rest of the
/// frame's time at the world's target frame rate. Closing the window, SIGINT, SIGTERM or `World::Quit` end it in
/// order: the application-quit hooks, then the settings commit. The caller tears the world down afterwards,
/// before the window, so that the drawing can free its resources while the context still exists.
class Application {
public:
    /// `presenter` may be null: the loop then only swaps the buffers.
    Application(World& world, Window& window, FramePresenter* presenter);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Runs frames until something asks to quit, then quits in order. Returns the process's exit code: 1 when a
    /// damaged content file stopped the game, which the player is told by name.
    int Run();

    /// Whether SIGINT or SIGTERM arrived since the handlers were installed (which `Run` does). A second such
    /// signal ends the process at once, for a game that no longer answers.
    static bool SignalArrived();
    static void InstallSignalHandlers();

    /// A position in the window's points (from its top left) as pixels from its bottom left.
    static glm::vec2 PointToPixel(glm::vec2 point, glm::ivec2 pointSize, glm::ivec2 pixelSize);

private:
    /// False once the window was closed.
    bool PumpEvents();
    void RefreshSize();
    glm::vec2 ToPixel(int x, int y) const { return PointToPixel(glm::vec2(x, y), m_PointSize, m_PixelSize); }
    void WaitForFrameEnd(double frameStart) const;
    void Quit();
    /// A damaged content file: says which, quits, and gives the exit code.
    int StopOnDamage();

    World& m_World;
    Window& m_Window;
    FramePresenter* m_Presenter;
    Input& m_Input;
    glm::ivec2 m_PointSize{1};
    glm::ivec2 m_PixelSize{1};
    bool m_SizeChanged = true;  // the presenter learns the size before the first frame
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

/// How to open the window.
struct WindowOptions {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 16384;

    /// Reads "1280x720": two whole numbers from kMinSide to kMaxSide. Anything else gives none.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);

    std::string title = "Rumble Run";
    int width = kDefaultWidth;  ///< points; the window stays resizable
    int height = kDefaultHeight;
    bool fullscreen = false;  ///< the desktop's own resolution, without changing the display mode
    /// Multisampling of the default framebuffer; 0 for none. The renderer smooths edges in a multisampled target
    /// of its own and copies the result to the window, so more samples here would only cost time.
    int samples = 0;
    bool vsync = true;
    bool hidden = false;  ///< for a context that only draws off the screen
};

/// The game's one window and its OpenGL ES 3 context, current on the thread that opened it. With
/// SDL_VIDEODRIVER=offscreen it still has a context, and nothing shows. SDL's video and the GL driver, started
/// by the first window, stay until the process ends.
class Window {
public:
    /// Opens the window, or gives none and one line in `error` that says why (no display, no GL ES 3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of the drawable area in pixels (more than the size in points on a high-density display).
    glm::ivec2 PixelSize() const;
    /// The size in points, in which the mouse reports its position.
    glm::ivec2 PointSize() const;
    /// SDL's number for the window, which its events carry.
    uint32_t Id() const;
    bool IsFullscreen() const { return m_Fullscreen; }
    void SetFullscreen(bool fullscreen);
    /// The samples per pixel that the context got (it may get fewer than asked for).
    int Samples() const { return m_Samples; }
    /// Puts the drawn frame on the screen; waits for the display when vsync is on.
    void SwapBuffers();

private:
    Window() = default;

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Fullscreen = false;
    int m_Samples = 0;
};

}  // namespace engine

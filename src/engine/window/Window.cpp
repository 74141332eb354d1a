#include "engine/window/Window.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include <SDL.h>

namespace engine {

namespace {

constexpr int kIconSize = 64;
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 0;

using Rgb = std::array<float, 3>;

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

/// The application icon, drawn here so that the window has one before any content loads: a road running into a
/// desert town's turquoise sky under a warm sun, on a rounded tile with a darker lower edge.
std::vector<uint8_t> DrawIcon() {
    constexpr Rgb kSkyTop{0.14f, 0.70f, 0.76f};
    constexpr Rgb kSkyLow{0.62f, 0.89f, 0.84f};
    constexpr Rgb kSun{1.00f, 0.82f, 0.30f};
    constexpr Rgb kSand{0.93f, 0.70f, 0.40f};
    constexpr Rgb kRoad{0.78f, 0.36f, 0.23f};
    constexpr Rgb kLine{1.00f, 0.97f, 0.90f};
    constexpr float kHorizon = 0.46f;
    constexpr float kCorner = 0.22f;    // radius, in fractions of the tile
    constexpr float kLowerEdge = 0.9f;  // where the tile starts to darken

    std::vector<uint8_t> pixels(static_cast<size_t>(kIconSize) * kIconSize * 4);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kIconSize;
            const float v = (static_cast<float>(y) + 0.5f) / kIconSize;
            Rgb colour = v < kHorizon ? Mix(kSkyTop, kSkyLow, v / kHorizon) : kSand;
            if (std::hypot(u - 0.70f, v - 0.26f) < 0.11f) colour = kSun;
            if (v >= kHorizon) {
                const float depth = (v - kHorizon) / (1 - kHorizon);  // 0 at the horizon, 1 at the front
                const float halfWidth = 0.03f + 0.42f * depth;
                const float across = std::abs(u - 0.5f);
                if (across < halfWidth) colour = kRoad;
                const bool dash = std::sin(2.2f / (depth + 0.08f)) > 0;
                if (across < halfWidth * 0.09f && dash) colour = kLine;
            }
            if (v > kLowerEdge) colour = Mix(colour, {0, 0, 0}, 0.28f);

            // Coverage of the rounded tile, smoothed over about one pixel.
            const float dx = std::max(std::abs(u - 0.5f) - (0.5f - kCorner), 0.0f);
            const float dy = std::max(std::abs(v - 0.5f) - (0.5f - kCorner), 0.0f);
            const float outside = (std::hypot(dx, dy) - kCorner) * kIconSize;
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);

            uint8_t* out = &pixels[static_cast<size_t>(y * kIconSize + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::lround(colour[c] * 255));
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    return pixels;
}

void SetIcon(SDL_Window* window) {
    std::vector<uint8_t> pixels = DrawIcon();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // a window without an icon still works
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void AskForContext(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws the world into a target of its own, with its own depth, and puts only the finished
    // picture in the window: a depth or stencil buffer of the window's would be memory that nothing reads.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

/// Whether a video driver draws without showing anything; they are fine when asked for by name.
bool IsHeadlessDriver(const char* driver) {
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

/// Starts SDL's video and loads the GL driver, once: both stay for the rest of the process. The driver keeps
/// memory that only its own data points to; unloading it would buy nothing (a game opens one window) and turn that
/// memory into reported leaks. False, with one line in `error`, when there is no display to open a window on.
bool StartVideo(std::string& error) {
    static std::string s_Error;
    static const bool kStarted = [] {
        // The frame loop handles SIGINT and SIGTERM itself, so that quitting runs in order.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Probing for a Wayland display where there is none prints a complaint of its own; the player gets one
        // line.
        if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            s_Error = std::string("no display (") + SDL_GetError() + ")";
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing; a player would get a game that runs
        // unseen. Those drivers are fine when asked for by name.
        if (IsHeadlessDriver(SDL_GetCurrentVideoDriver()) && !IsHeadlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
            s_Error = "no display (found none to open a window on)";
            return false;
        }
        // The driver is chosen while it loads, for the context asked for then. On X11 it is GLX where GLX can make
        // an OpenGL ES 3 context: there a software renderer puts its frames on the screen through shared memory,
        // where EGL would send every pixel of every frame down the display's socket. Elsewhere, and on X11 without
        // an ES 3 GLX context, it is EGL. SDL_VIDEO_X11_FORCE_EGL=1 asks for EGL, to compare the two.
        AskForContext(0);
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            s_Error = std::string("no OpenGL ES driver (") + SDL_GetError() + ")";
            return false;
        }
        return true;
    }();
    error = s_Error;
    return kStarted;
}

}  // namespace

std::optional<glm::ivec2> WindowOptions::ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const char* begin = digits.data();
        const char* end = begin + digits.size();
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
        const auto [stop, fault] = std::from_chars(begin, end, value);
        if (fault != std::errc() || stop != end || value < kMinSide || value > kMaxSide) return std::nullopt;
        return value;
    };
    const std::optional<int> width = side(text.substr(0, cross));
    const std::optional<int> height = side(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return glm::ivec2(*width, *height);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!StartVideo(error)) return nullptr;
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A full screen window is made as large as the display from the start: without a window manager to obey the
    // full-screen request, it would otherwise stay at the windowed size while the picture is drawn for the display.
    SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width,
                   options.height};
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) place = display;
    }

    // Some displays offer no multisampled configuration: try again without before giving up.
    for (int samples : {std::max(options.samples, 0), 0}) {
        AskForContext(samples);
        window->m_Window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
        if (window->m_Window) window->m_Context = SDL_GL_CreateContext(window->m_Window);
        if (window->m_Context) break;
        error = std::string("no OpenGL ES 3 context (") + SDL_GetError() + ")";
        if (window->m_Window) SDL_DestroyWindow(window->m_Window);
        window->m_Window = nullptr;
        if (samples == 0) return nullptr;
    }
    error.clear();
    SDL_GL_MakeCurrent(window->m_Window, window->m_Context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // a driver without vsync just runs capped by the loop
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    window->m_Samples = samples;
    window->m_Fullscreen = options.fullscreen;
    SetIcon(window->m_Window);
    return window;
}

Window::~Window() {
    if (m_Context) SDL_GL_DeleteContext(m_Context);
    if (m_Window) SDL_DestroyWindow(m_Window);
}

glm::ivec2 Window::PixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    return {width, height};
}

glm::ivec2 Window::PointSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    return {width, height};
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(m_Window);
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        m_Fullscreen = fullscreen;
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_Window);
}

}  // namespace engine

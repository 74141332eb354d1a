#pragma once
// A real GL ES 3.0 context with no display: Mesa's software renderer behind SDL's offscreen video driver.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define RR_LEAK_CHECKS 1
#endif
#endif

namespace test {

/// An SDL window with a GL ES 3.0 context, current for the test's lifetime.
class OffscreenContext {
public:
    OffscreenContext(int width, int height) {
#ifdef RR_LEAK_CHECKS
        // Mesa's shader compiler keeps memory from code that it generates at run time, where no suppression by
        // library name can reach it; what a drawing test allocates is not checked for leaks.
        __lsan_disable();
#endif
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_Error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        m_Window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_Window) m_Context = SDL_GL_CreateContext(m_Window);
        if (!m_Context) m_Error = SDL_GetError();
    }
    ~OffscreenContext() {
        if (m_Context) SDL_GL_DeleteContext(m_Context);
        if (m_Window) SDL_DestroyWindow(m_Window);
        // Video stays started for the rest of the process: unloading the GL driver would hide its own leaks
        // from the leak checker's suppressions.
#ifdef RR_LEAK_CHECKS
        __lsan_enable();
#endif
    }
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Ok() const { return m_Context != nullptr; }
    const std::string& Error() const { return m_Error; }

private:
    SDL_Window* m_Window = nullptr;
    SDL_GLContext m_Context = nullptr;
    std::string m_Error;
};

}  // namespace test

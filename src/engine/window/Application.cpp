#include "engine/window/Application.h"

#include <csignal>
#include <cstdio>
#include <thread>
#include <utility>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/window/FramePresenter.h"
#include "engine/window/Window.h"

namespace engine {

namespace {

volatile std::sig_atomic_t g_Signal = 0;

extern "C" void OnQuitSignal(int signal) {
    g_Signal = signal;
}

/// The keys that SDL names apart from letters, digits and function keys, which come in runs.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
};

KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Digit0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    for (const auto& [sdl, ours] : kNamedKeys) {
        if (sdl == key) return ours;
    }
    return KeyCode::None;
}

int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Input::kLeftButton;
        case SDL_BUTTON_RIGHT:
            return Input::kRightButton;
        case SDL_BUTTON_MIDDLE:
            return Input::kMiddleButton;
        default:
            return -1;
    }
}

}  // namespace

Application::Application(World& world, Window& window, FramePresenter* presenter)
    : m_World(world), m_Window(window), m_Presenter(presenter), m_Input(Input::Attach(world)) {}

bool Application::SignalArrived() {
    return g_Signal != 0;
}

void Application::InstallSignalHandlers() {
    g_Signal = 0;
    struct sigaction action{};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;  // the second signal takes the default way out
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Application::Run() {
    InstallSignalHandlers();
    RealClock& clock = m_World.GetRealClock();
    double lastStart = clock.Seconds();
    while (!SignalArrived()) {
        if (m_SizeChanged) RefreshSize();
        const double frameStart = clock.Seconds();
        if (!PumpEvents()) break;
        m_World.Step(static_cast<float>(frameStart - lastStart));
        lastStart = frameStart;
        if (m_Presenter) m_Presenter->Present();
        m_Window.SwapBuffers();
        if (m_World.QuitRequested()) break;
        if (!m_World.GetResources().Damage().empty()) return StopOnDamage();
        WaitForFrameEnd(frameStart);
    }
    Quit();
    return 0;
}

int Application::StopOnDamage() {
    const std::string& damage = m_World.GetResources().Damage();
    std::fprintf(stderr, "rumblerun: %s\n", damage.c_str());
    // Started from a desktop menu, nobody reads standard error: the player is told in a box of its own.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Rumble Run cannot go on", damage.c_str(), nullptr);
    Quit();
    return 1;
}

void Application::RefreshSize() {
    m_SizeChanged = false;
    m_PointSize = m_Window.PointSize();
    m_PixelSize = m_Window.PixelSize();
    if (m_Presenter) m_Presenter->Resize(m_PixelSize);
}

bool Application::PumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_Input.InjectFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_Input.InjectFocus(false);
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_SizeChanged = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!event.key.repeat) m_Input.InjectKey(KeyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                m_Input.InjectText(event.text.text);
                break;
            case SDL_MOUSEMOTION:
                m_Input.InjectMouseMove(ToPixel(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = ButtonFromSdl(event.button.button);
                if (button < 0) break;
                m_Input.InjectMouseMove(ToPixel(event.button.x, event.button.y));
                // SDL also reports a finger as the mouse; the finger makes its own touch.
                const bool fromFinger = event.button.which == SDL_TOUCH_MOUSEID;
                m_Input.InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, !fromFinger);
                break;
            }
            case SDL_MOUSEWHEEL: {
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                m_Input.InjectWheel(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                // Fingers come in fractions of the window, from its top left.
                const glm::vec2 pixels(m_PixelSize);
                m_Input.InjectTouch(event.tfinger.fingerId, phase,
                                    {event.tfinger.x * pixels.x, (1 - event.tfinger.y) * pixels.y});
                break;
            }
            default:
                break;
        }
    }
    return open;
}

glm::vec2 Application::PointToPixel(glm::vec2 point, glm::ivec2 pointSize, glm::ivec2 pixelSize) {
    const glm::vec2 scale = glm::vec2(pixelSize) / glm::max(glm::vec2(pointSize), glm::vec2(1));
    return {point.x * scale.x, static_cast<float>(pixelSize.y) - point.y * scale.y};
}

void Application::WaitForFrameEnd(double frameStart) const {
    const int target = m_World.TargetFrameRate();
    if (target <= 0) return;
    const double remaining = frameStart + 1.0 / target - m_World.GetRealClock().Seconds();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

void Application::Quit() {
    if (SignalArrived()) Log::Info("quitting on signal {}", static_cast<int>(g_Signal));
    m_World.SendApplicationQuit();
    if (!m_World.GetSettings().Commit()) Log::Warning("the last settings could not be saved");
}

}  // namespace engine

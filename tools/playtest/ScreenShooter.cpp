/*
 * Steps one frame with drawing on and writes it out as a PNG. If the render system has no
 * graphics, a hidden window is opened and attached for the first shot, and later shots only resume
 * and pause drawing into it. If frames are drawn already, the window work is skipped and the next
 * one is captured.
 */
#include "playtest/ScreenShooter.h"

#include <cstdlib>
#include <fstream>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"
#include "playtest/PlayerActions.h"

namespace playtest {

ScreenShooter::ScreenShooter(glm::ivec2 size) : m_Size(size) {}

ScreenShooter::~ScreenShooter() {
    // While the context is still there to free what was sent to it.
    if (m_Render) m_Render->DetachGraphics();
}

bool ScreenShooter::Shoot(PlayerActions& player, const std::string& file, std::string& error) {
    auto* render = player.World().GetSystem<engine::RenderSystem>();
    if (!render) {
        error = "this world has no render system to draw with";
        return false;
    }
    // In a playtest window every frame draws already.
    const bool drawing = render->HasGraphics();
    // A failed open leaves m_Window empty, so the next shot tries again.
    if (!drawing && !m_Window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; a given driver is kept
        engine::WindowOptions options;
        options.width = m_Size.x;
        options.height = m_Size.y;
        options.hidden = true;
        options.vsync = false;
        m_Window = engine::Window::Open(options, error);
        if (!m_Window) return false;
    }
    if (!drawing) {
        // A render system attached by an earlier shot only needs waking; attaching is for one not
        // seen before.
        if (m_Render == render) {
            render->ResumeDrawing();
            render->SetScreenSize(m_Window->PixelSize().x, m_Window->PixelSize().y);
        } else if (render->AttachGraphics(m_Window->PixelSize().x, m_Window->PixelSize().y)) {
            m_Render = render;
        } else {
            error = "the GL ES context cannot be drawn with (see the log)";
            return false;
        }
    }
    player.Step(false);
    const std::shared_ptr<engine::Texture> frame = render->CaptureScreen();
    // Done before the frame is checked, so that a failed capture also puts the screen size back
    // and stops drawing.
    if (!drawing) {
        render->PauseDrawing();
        render->SetScreenSize(m_Size.x, m_Size.y);
    }
    if (!frame) {
        error = "the frame could not be read back";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string png = frame->EncodeToPng();
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // The flush also shows a failed open or write, since the stream keeps its error state.
    if (!out.flush()) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace playtest

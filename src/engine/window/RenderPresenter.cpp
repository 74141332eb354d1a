/*
 * Passes the window's size to the world's render system, first when Attach binds the graphics and
 * later through Resize. The presenter holds a plain reference, so the render system must outlive
 * it.
 */
#include "engine/window/RenderPresenter.h"

#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {

std::unique_ptr<RenderPresenter> RenderPresenter::Attach(World& world, glm::ivec2 pixels) {
    auto* system = world.GetSystem<RenderSystem>();
    if (!system) {
        Log::Error("the world has no render system: nothing will be drawn");
        return nullptr;
    }
    if (!system->AttachGraphics(pixels.x, pixels.y)) return nullptr;
    return std::unique_ptr<RenderPresenter>(new RenderPresenter(*system));
}

void RenderPresenter::Resize(glm::ivec2 pixels) {
    m_System.SetScreenSize(pixels.x, pixels.y);
}

}  // namespace engine

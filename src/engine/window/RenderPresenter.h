#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/window/FramePresenter.h"

namespace engine {

class RenderSystem;
class World;

/// Presents through the world's render system: it draws into the window's context, at the window's size. The
/// render system draws each frame in the world's render phase, so presenting adds nothing before the swap.
class RenderPresenter final : public FramePresenter {
public:
    /// Attaches the world's render system to the GL context current on this thread. None when the world has no
    /// render system or the context cannot be used (logged): the game then runs without drawing.
    static std::unique_ptr<RenderPresenter> Attach(World& world, glm::ivec2 pixels);

    void Resize(glm::ivec2 pixels) override;
    void Present() override {}

private:
    explicit RenderPresenter(RenderSystem& system) : m_System(system) {}

    RenderSystem& m_System;
};

}  // namespace engine

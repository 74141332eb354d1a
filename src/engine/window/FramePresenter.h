#pragma once
#include <glm/glm.hpp>

namespace engine {

/// What the frame loop needs of the drawing: to know the window's size, and to finish each frame on it.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    /// The drawable area, in pixels: once before the first frame and again whenever the window changes size.
    virtual void Resize(glm::ivec2 pixels) = 0;
    /// After the world has stepped: draws what the frame collected. The loop swaps the buffers afterwards.
    virtual void Present() = 0;
};

}  // namespace engine

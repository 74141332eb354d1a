#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"

namespace engine {

class Texture;

/// A corner of a screen-space triangle: pixels from the bottom left of the screen.
struct ScreenVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    glm::u8vec4 color{255};
};

/// Textured, coloured triangles in screen space, as the widget kit builds them. The interface camera whose mask
/// holds the batch's layer draws it at that camera's place in the order; with none, it is drawn over every camera.
/// Batches of one camera draw in rising depth, then in the order they were added; each is cut to its clip rectangle.
struct ScreenBatch {
    std::vector<ScreenVertex> vertices;
    /// Three per triangle.
    std::vector<uint32_t> indices;
    /// Null draws the vertex colours alone.
    std::shared_ptr<Texture> texture;
    /// x, y, width, height in pixels; a negative width means no clipping.
    glm::vec4 clip{0, 0, -1, -1};
    /// Pixels inside each edge of the clip over which the batch fades out; 0 is a hard edge.
    glm::vec2 clipSoftness{0};
    int depth = 0;
    /// The layer of the panel that made it, which chooses the interface camera that draws it.
    int layer = 0;
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace engine

#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// The full-screen programs that image effects run.
enum class PostProgram : uint8_t {
    Bloom,
    ColorTint,
    Sepia,
    ArcadeScreen,
    OldMovie,
    NightVision,
    OilPaint,
    HexMosaic,
    Greyscale,
    CellShading,
    Blur,
};

/// One full-screen pass as the draw list records it.
struct PostPass {
    PostProgram program = PostProgram::Greyscale;
    /// Meaning per program: strength in x; bloom: threshold, intensity; blur: radius in pixels.
    glm::vec4 params{1, 0, 0, 0};
    glm::vec4 color{1};
};

/// A full-screen effect on the camera of its object, applied after that camera has drawn, in component order.
/// Enabled effects run; disabled ones cost nothing.
class ImageEffect : public Component {
    DESCRIBED(ImageEffect);

public:
    /// The pass this effect adds this frame; false adds none.
    virtual bool GetPass(PostPass& pass) const = 0;
};

}  // namespace engine

#include "engine/render/MipChain.h"

#include <algorithm>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace engine {

void MipChain::ForEachLevel(std::span<const uint8_t> texels, int width, int height, int channels,
                            const LevelSink& sink) {
    if (width <= 0 || height <= 0 || channels <= 0) return;
    if (texels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels)) {
        return;
    }
    // Each level averages the one above it: the first level the caller's texels, where they lie; the next ones the
    // level made last.
    std::vector<uint8_t> above, level;
    const uint8_t* source = texels.data();
    for (int number = 1; width > 1 || height > 1; ++number) {
        const int nextWidth = std::max(width / 2, 1), nextHeight = std::max(height / 2, 1);
        level.resize(static_cast<size_t>(nextWidth) * static_cast<size_t>(nextHeight) * static_cast<size_t>(channels));
        // Every channel alike, alpha too: the texels are not premultiplied, and a driver averages them so.
        stbir_resize_uint8_generic(source, width, height, 0, level.data(), nextWidth, nextHeight, 0, channels,
                                   STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                   STBIR_COLORSPACE_LINEAR, nullptr);
        sink(number, nextWidth, nextHeight, level);
        above.swap(level);
        source = above.data();
        width = nextWidth;
        height = nextHeight;
    }
}

}  // namespace engine

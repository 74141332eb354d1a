#pragma once
#include <cstdint>
#include <functional>
#include <span>

namespace engine {

/// The smaller levels of a texture, made on the CPU by averaging boxes of texels, as a driver makes them. A
/// software renderer asked to make them would first build a drawing pipeline of its own for it, which costs a
/// tenth of a second at the first texture of every start.
class MipChain {
public:
    /// Called for each level below the first: its number, its size and its texels, in the rows of the first.
    using LevelSink = std::function<void(int level, int width, int height, std::span<const uint8_t> texels)>;

    /// Each level is half the one above in each direction, never under one texel, down to one by one.
    /// `texels` holds `width` times `height` texels of `channels` bytes each; fewer gives no levels.
    static void ForEachLevel(std::span<const uint8_t> texels, int width, int height, int channels,
                             const LevelSink& sink);
};

}  // namespace engine

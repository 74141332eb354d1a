#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bake {

/// An SVG drawn at its own size into straight (not premultiplied) RGBA, with the nine-slice borders that its root
/// element gives as `data-nine-slice="all"` or `"left top right bottom"`, in pixels.
struct SvgImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::optional<std::array<int, 4>> border;  ///< left, top, right, bottom

    /// Draws an SVG file's text; a BakeError names `file` when it is not a drawable SVG of a set size.
    static SvgImage Render(const std::string& text, const std::string& file);
};

}  // namespace bake

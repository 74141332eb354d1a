#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "bake/ShapeMesh.h"

namespace bake {

/// Draws shape meshes into a small straight-alpha RGBA picture for a menu tile: seen from the front, turned and
/// tilted, framed to fill the square, lit as the street lights a runner, on a clear backdrop. It is plain
/// arithmetic on the CPU, so a bake draws the same bytes on any machine, with no display.
class ThumbnailRenderer {
public:
    struct View {
        float turn = 0;  ///< degrees about the vertical, positive shows more of the left side
        float tilt = 0;  ///< degrees of looking down onto it
    };

    /// Adds a mesh placed by `transform` (a mirroring one included).
    void Add(const ShapeMesh& mesh, const glm::mat4& transform);
    bool IsEmpty() const { return m_Triangles.empty(); }

    /// The picture, `size` by `size` pixels, row by row from the top.
    std::vector<uint8_t> Render(int size, const View& view) const;

private:
    struct Triangle {
        glm::vec3 corners[3];
        glm::vec3 normal;
        glm::vec4 color;
    };
    std::vector<Triangle> m_Triangles;
};

}  // namespace bake

#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace bake {

/// Flat-shaded triangles with a colour per vertex, as a recipe builds them: every face has vertices of its own, so
/// the facets read as a toy's. Triangles wind so that cross(b - a, c - a) points out of the solid.
class ShapeMesh {
public:
    /// Adds a planar polygon, convex or not, facing `outward` (only its side matters); degenerate ones add nothing.
    void AddPolygon(std::span<const glm::vec3> points, const glm::vec3& outward, const glm::vec4& color);
    /// Adds `other` moved by `transform`; a mirroring transform keeps the faces outward.
    void Append(const ShapeMesh& other, const glm::mat4& transform);

    size_t TriangleCount() const { return m_Indices.size() / 3; }
    bool IsEmpty() const { return m_Indices.empty(); }
    const std::vector<glm::vec3>& Positions() const { return m_Positions; }
    const std::vector<glm::vec3>& Normals() const { return m_Normals; }
    const std::vector<glm::vec4>& Colors() const { return m_Colors; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }

private:
    std::vector<glm::vec3> m_Positions;
    std::vector<glm::vec3> m_Normals;
    std::vector<glm::vec4> m_Colors;
    std::vector<uint32_t> m_Indices;
};

}  // namespace bake

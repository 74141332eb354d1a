/*
 * Holds geometry as separate arrays that setters replace whole by move, each replacement ending in
 * Changed() so that the version rises. SetVertices also refits the bounds. The setters don't
 * compare array lengths or check indices against the vertices, and normals do not follow a new
 * shape by themselves. RecalculateNormals reads both positions and submeshes, so call it after
 * both are set.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <limits>

namespace engine {

// A copy is an asset of its own, loaded from no path, so the base starts empty.
Mesh::Mesh(const Mesh& other)  // NOLINT(bugprone-copy-constructor-init)
    : Resource(),
      m_Name(other.m_Name),
      m_Vertices(other.m_Vertices),
      m_Normals(other.m_Normals),
      m_Colors(other.m_Colors),
      m_Uvs(other.m_Uvs),
      m_BoneWeights(other.m_BoneWeights),
      m_BindPoses(other.m_BindPoses),
      m_SubMeshes(other.m_SubMeshes),
      m_BoundsMin(other.m_BoundsMin),
      m_BoundsMax(other.m_BoundsMax) {}

// The copy constructor leaves m_Id to its default initialiser, so a copy also draws a fresh number
// here. The atomic keeps numbers distinct when meshes are made on several threads.
uint32_t Mesh::NextId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    m_Vertices = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    m_Normals = std::move(normals);
    Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    m_Colors = std::move(colors);
    Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    m_Uvs = std::move(uvs);
    Changed();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    m_BoneWeights = std::move(weights);
    Changed();
}

void Mesh::SetBindPoses(std::vector<glm::mat4> bindPoses) {
    m_BindPoses = std::move(bindPoses);
    Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    m_SubMeshes.clear();
    m_SubMeshes.push_back({std::move(indices)});
    Changed();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    m_SubMeshes = std::move(subMeshes);
    Changed();
}

size_t Mesh::GetTriangleCount(size_t subMesh) const {
    return subMesh < m_SubMeshes.size() ? m_SubMeshes[subMesh].indices.size() / 3 : 0;
}

size_t Mesh::GetTriangleCount() const {
    size_t total = 0;
    for (const SubMesh& subMesh : m_SubMeshes) total += subMesh.indices.size() / 3;
    return total;
}

void Mesh::SetBounds(const glm::vec3& center, const glm::vec3& size) {
    // The absolute value keeps min at or below max: centre 1 with size -4 gives -1 to 3.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    m_BoundsMin = center - half;
    m_BoundsMax = center + half;
}

void Mesh::RecalculateBounds() {
    if (m_Vertices.empty()) {
        m_BoundsMin = m_BoundsMax = glm::vec3(0);
        return;
    }
    // Inverted start values let the first vertex set both corners.
    m_BoundsMin = glm::vec3(std::numeric_limits<float>::max());
    m_BoundsMax = glm::vec3(std::numeric_limits<float>::lowest());
    for (const glm::vec3& vertex : m_Vertices) {
        m_BoundsMin = glm::min(m_BoundsMin, vertex);
        m_BoundsMax = glm::max(m_BoundsMax, vertex);
    }
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(m_Vertices.size(), glm::vec3(0));
    for (const SubMesh& subMesh : m_SubMeshes) {
        // One or two leftover indices at the end form no triangle and are ignored.
        for (size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const uint32_t a = subMesh.indices[i], b = subMesh.indices[i + 1], c = subMesh.indices[i + 2];
            if (a >= m_Vertices.size() || b >= m_Vertices.size() || c >= m_Vertices.size()) continue;
            // Front faces wind counter-clockwise as seen; in a left-handed frame that puts the normal this way.
            const glm::vec3 face = glm::cross(m_Vertices[c] - m_Vertices[a], m_Vertices[b] - m_Vertices[a]);
            // The cross product's length is twice the triangle's area, so larger faces weigh more.
            // For a (0,0,0), b (1,0,0), c (0,1,0) it is (0,0,-1).
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (glm::vec3& normal : normals) {
        const float length = glm::length(normal);
        // Vertices in no triangle, or only in degenerate ones, have no direction to normalise and
        // get straight up.
        normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
    }
    m_Normals = std::move(normals);
    Changed();
}

}  // namespace engine

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resources/Resource.h"

namespace engine {

/// Up to four bones that move one vertex, with weights summing to 1.
struct BoneWeight {
    std::array<uint16_t, 4> bones{0, 0, 0, 0};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// Triangles that share one material slot of a renderer.
struct SubMesh {
    std::vector<uint32_t> indices;
};

/// Geometry that stays readable on the CPU. The drawing back end uploads it when it first draws it, and again after
/// a change; without a graphics context it is never uploaded.
class Mesh final : public Resource {
public:
    Mesh() = default;
    /// A copy of the geometry, with a name of its own and no upload.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    const std::vector<glm::vec3>& GetVertices() const { return m_Vertices; }
    const std::vector<glm::vec3>& GetNormals() const { return m_Normals; }
    /// Linear RGBA; empty means white.
    const std::vector<glm::vec4>& GetColors() const { return m_Colors; }
    const std::vector<glm::vec2>& GetUvs() const { return m_Uvs; }
    const std::vector<BoneWeight>& GetBoneWeights() const { return m_BoneWeights; }
    /// Per bone, the inverse of its model-space pose when the mesh was bound.
    const std::vector<glm::mat4>& GetBindPoses() const { return m_BindPoses; }
    const std::vector<SubMesh>& GetSubMeshes() const { return m_SubMeshes; }

    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<glm::vec4> colors);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetBoneWeights(std::vector<BoneWeight> weights);
    void SetBindPoses(std::vector<glm::mat4> bindPoses);
    /// Replaces all submeshes by one.
    void SetTriangles(std::vector<uint32_t> indices);
    void SetSubMeshes(std::vector<SubMesh> subMeshes);

    /// Rewrites the geometry in place, keeping its storage, for a mesh rebuilt every frame: `edit` gets the
    /// positions, colours, texture coordinates and submeshes to change. The bounds and the version follow.
    template <class Edit>
    void Rewrite(Edit&& edit) {
        edit(m_Vertices, m_Colors, m_Uvs, m_SubMeshes);
        RecalculateBounds();
        Changed();
    }

    size_t GetSubMeshCount() const { return m_SubMeshes.size(); }
    /// Triangles of one submesh; 0 for a slot it lacks.
    size_t GetTriangleCount(size_t subMesh) const;
    size_t GetTriangleCount() const;
    bool IsSkinned() const { return !m_BoneWeights.empty() && !m_BindPoses.empty(); }

    /// The local box around every vertex, kept up to date by SetVertices.
    const glm::vec3& GetBoundsMin() const { return m_BoundsMin; }
    const glm::vec3& GetBoundsMax() const { return m_BoundsMax; }
    /// Sets the local box by centre and size, for geometry that is drawn outside its own vertices (the world bend
    /// moves it); culling uses this box until the vertices change or the bounds are recalculated.
    void SetBounds(const glm::vec3& center, const glm::vec3& size);
    void RecalculateBounds();
    /// Smooth normals from the triangles, area weighted.
    void RecalculateNormals();

    /// Bumped by every change, so the back end knows when to upload again.
    uint32_t GetVersion() const { return m_Version; }
    /// A process-wide number for sorting and instancing; stable for the life of the mesh.
    uint32_t GetId() const { return m_Id; }

    /// What the back end keeps for this mesh (buffers); opaque here.
    struct GpuData {
        virtual ~GpuData() = default;
    };
    std::unique_ptr<GpuData>& Gpu() const { return m_Gpu; }

    /// Builds a mesh from a glTF or GLB file; throws an error naming `path` when the file is malformed.
    static std::shared_ptr<Mesh> FromGltf(const std::string& bytes, const std::string& path);

private:
    void Changed() { ++m_Version; }

    std::string m_Name;
    std::vector<glm::vec3> m_Vertices;
    std::vector<glm::vec3> m_Normals;
    std::vector<glm::vec4> m_Colors;
    std::vector<glm::vec2> m_Uvs;
    std::vector<BoneWeight> m_BoneWeights;
    std::vector<glm::mat4> m_BindPoses;
    std::vector<SubMesh> m_SubMeshes;
    glm::vec3 m_BoundsMin{0};
    glm::vec3 m_BoundsMax{0};
    uint32_t m_Version = 1;
    uint32_t m_Id = NextId();
    mutable std::unique_ptr<GpuData> m_Gpu;

    static uint32_t NextId();
};

}  // namespace engine

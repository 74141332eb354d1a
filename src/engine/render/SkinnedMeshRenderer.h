#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

/// Draws a mesh bent by a list of bone transforms. The bone list can be swapped at run time (clothing binds to the
/// rig it is put on). The graphics card does the bending: each drawn frame only the bones' matrices are worked out
/// (the palette), relative to the renderer's position so that the pose stays precise far from the origin. Without
/// a graphics context nothing is posed at all. A rig with more bones than the vertex shader takes is posed on the
/// CPU, as Skin does for a bake.
class SkinnedMeshRenderer final : public Renderer {
    DESCRIBED(SkinnedMeshRenderer);

public:
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }
    /// Bone i moves the vertices weighted to bone i of the mesh; the list pairs with the mesh's bind poses.
    const std::vector<Ref<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(std::vector<Ref<Transform>> bones) { m_Bones = std::move(bones); }
    Transform* GetRootBone() const { return m_RootBone.Get(); }
    void SetRootBone(Ref<Transform> root) { m_RootBone = root; }
    /// Kept for the content that sets it; a pose is worked out when it is drawn, so nothing waits on it.
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }

    /// The most palette entries (bones and the renderer's own matrix) that the vertex shader takes.
    static constexpr size_t kShaderPaletteSize = 48;
    /// Whether the vertex shader can pose this mesh: it has no more bones than the palette takes.
    bool FitsShaderPalette() const { return m_Mesh && m_Mesh->GetBindPoses().size() < kShaderPaletteSize; }

    const Mesh* GetDrawMesh() const override { return m_Mesh.get(); }
    SkinnedMeshRenderer* AsSkinned() override { return this; }
    bool GetWorldBounds(glm::vec3& center, glm::vec3& extents) const override;

    /// Works out the palette from where the bones stand now: entry i takes a vertex bound to bone i from the bind
    /// pose to where the bone holds it, relative to GetSkinOrigin; the last entry is the renderer's own matrix,
    /// for the vertices that no bone holds (and those of a missing bone, which stay where the bind pose put them).
    void PoseBones();
    const std::vector<glm::mat4>& GetPalette() const { return m_Palette; }
    /// Poses the mesh's vertices by the bones now, on the CPU (PoseBones included).
    void Skin();
    /// The posed vertices and normals of the last Skin, relative to GetSkinOrigin.
    const std::vector<glm::vec3>& GetSkinnedVertices() const { return m_SkinnedVertices; }
    const std::vector<glm::vec3>& GetSkinnedNormals() const { return m_SkinnedNormals; }
    const glm::vec3& GetSkinOrigin() const { return m_SkinOrigin; }
    /// Bumped by each Skin, so the back end knows to upload the CPU's vertices.
    uint32_t GetSkinVersion() const { return m_SkinVersion; }
    /// Writes the current pose, in this renderer's local space, into `mesh` (with the same triangles and colours).
    void BakeMesh(Mesh& mesh);

    /// What the back end keeps for the posed vertices; opaque here.
    std::unique_ptr<Mesh::GpuData>& Gpu() const { return m_Gpu; }

private:
    /// How far the vertices that a bone moves lie from it as bound, for each bone that moves any.
    struct BoneReach {
        size_t bone = 0;
        float reach = 0;
    };
    void UpdateBoneReach() const;

    std::shared_ptr<Mesh> m_Mesh;
    std::vector<Ref<Transform>> m_Bones;
    Ref<Transform> m_RootBone;
    bool m_UpdateWhenOffscreen = false;

    std::vector<glm::vec3> m_SkinnedVertices;
    std::vector<glm::vec3> m_SkinnedNormals;
    std::vector<glm::mat4> m_Palette;
    glm::vec3 m_SkinOrigin{0};
    uint32_t m_SkinVersion = 0;
    mutable std::unique_ptr<Mesh::GpuData> m_Gpu;
    mutable std::vector<BoneReach> m_BoneReach;
    mutable uint32_t m_ReachMesh = 0;  // the id of the mesh it was worked out for
    mutable uint32_t m_ReachVersion = 0;
};

}  // namespace engine

#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Posed limbs reach past the bind pose's box; this much slack keeps them from being culled while in view.
constexpr float kPoseSlack = 1.5f;
}  // namespace

DESCRIBE(SkinnedMeshRenderer, Renderer) {
    FIELD(m_Mesh);
    FIELD(m_Bones);
    FIELD(m_RootBone);
    FIELD(m_UpdateWhenOffscreen);
}

bool SkinnedMeshRenderer::GetWorldBounds(glm::vec3& center, glm::vec3& extents) const {
    if (!m_Mesh || m_Mesh->GetVertices().empty()) return false;
    const Transform& anchor = m_RootBone ? *m_RootBone.Get() : GetTransform();
    const glm::vec3 size = m_Mesh->GetBoundsMax() - m_Mesh->GetBoundsMin();
    const glm::vec3 scale = glm::abs(anchor.GetLossyScale());
    const float reach = glm::length(size * scale) * 0.5f * kPoseSlack;
    center = anchor.GetPosition();
    extents = glm::vec3(reach);
    return true;
}

void SkinnedMeshRenderer::Skin() {
    if (!m_Mesh) return;
    const Mesh& mesh = *m_Mesh;
    const auto& vertices = mesh.GetVertices();
    const auto& normals = mesh.GetNormals();
    const auto& weights = mesh.GetBoneWeights();
    const auto& bindPoses = mesh.GetBindPoses();
    m_SkinOrigin = GetTransform().GetPosition();

    // Each bone's matrix takes a bind-pose vertex to where the bone now holds it, relative to the origin.
    m_BoneMatrices.resize(bindPoses.size());
    const glm::mat4 fallback = glm::translate(glm::mat4(1), -m_SkinOrigin) * GetTransform().GetLocalToWorld();
    for (size_t i = 0; i < bindPoses.size(); ++i) {
        const Transform* bone = i < m_Bones.size() ? m_Bones[i].Get() : nullptr;
        if (!bone) {
            m_BoneMatrices[i] = fallback;
            continue;
        }
        glm::mat4 toWorld = bone->GetLocalToWorld();
        toWorld[3] -= glm::vec4(m_SkinOrigin, 0);
        m_BoneMatrices[i] = toWorld * bindPoses[i];
    }

    m_SkinnedVertices.resize(vertices.size());
    m_SkinnedNormals.resize(vertices.size());
    const bool skinned = weights.size() == vertices.size() && !bindPoses.empty();
    for (size_t v = 0; v < vertices.size(); ++v) {
        glm::mat4 blend(0);
        if (skinned) {
            for (int k = 0; k < 4; ++k) {
                const float weight = weights[v].weights[k];
                const uint16_t bone = weights[v].bones[k];
                if (weight > 0 && bone < m_BoneMatrices.size()) blend += m_BoneMatrices[bone] * weight;
            }
        }
        if (!skinned || blend[3][3] == 0) blend = fallback;
        m_SkinnedVertices[v] = glm::vec3(blend * glm::vec4(vertices[v], 1));
        const glm::vec3 normal = v < normals.size() ? glm::vec3(blend * glm::vec4(normals[v], 0)) : glm::vec3(0, 1, 0);
        const float length = glm::length(normal);
        m_SkinnedNormals[v] = length > 0 ? normal / length : glm::vec3(0, 1, 0);
    }
    ++m_SkinVersion;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) {
    if (!m_Mesh) return;
    Skin();
    glm::mat4 toLocal = GetTransform().GetWorldToLocal() * glm::translate(glm::mat4(1), m_SkinOrigin);
    std::vector<glm::vec3> vertices(m_SkinnedVertices.size());
    std::vector<glm::vec3> normals(m_SkinnedNormals.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = glm::vec3(toLocal * glm::vec4(m_SkinnedVertices[i], 1));
        normals[i] = glm::normalize(glm::vec3(toLocal * glm::vec4(m_SkinnedNormals[i], 0)));
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(m_Mesh->GetColors());
    mesh.SetUvs(m_Mesh->GetUvs());
    mesh.SetSubMeshes(m_Mesh->GetSubMeshes());
}

}  // namespace engine

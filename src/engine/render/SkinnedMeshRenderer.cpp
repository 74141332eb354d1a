#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <limits>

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
    UpdateBoneReach();
    // Every vertex lies within its bones' reach of where those bones stand now, so the box around the bones that
    // the mesh uses, grown by that reach, holds the posed mesh, however far the pose has carried it from the root:
    // a hat stays drawn when the camera frames only the head.
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const BoneReach& reach : m_BoneReach) {
        const Transform* bone = reach.bone < m_Bones.size() ? m_Bones[reach.bone].Get() : nullptr;
        if (!bone) continue;
        const glm::vec3 scale = glm::abs(bone->GetLossyScale());
        const float grown = reach.reach * std::max({scale.x, scale.y, scale.z});
        low = glm::min(low, bone->GetPosition() - glm::vec3(grown));
        high = glm::max(high, bone->GetPosition() + glm::vec3(grown));
    }
    if (low.x <= high.x) {
        center = (low + high) * 0.5f;
        extents = (high - low) * 0.5f;
        return true;
    }
    // Without bones the mesh is drawn about its root as it was bound, bent a little by whatever poses it.
    const Transform& anchor = m_RootBone ? *m_RootBone.Get() : GetTransform();
    const glm::vec3 size = m_Mesh->GetBoundsMax() - m_Mesh->GetBoundsMin();
    const glm::vec3 scale = glm::abs(anchor.GetLossyScale());
    const float reach = glm::length(size * scale) * 0.5f * kPoseSlack;
    center = anchor.GetPosition();
    extents = glm::vec3(reach);
    return true;
}

void SkinnedMeshRenderer::UpdateBoneReach() const {
    if (m_ReachMesh == m_Mesh->GetId() && m_ReachVersion == m_Mesh->GetVersion()) return;
    m_ReachMesh = m_Mesh->GetId();
    m_ReachVersion = m_Mesh->GetVersion();
    m_BoneReach.clear();
    const auto& vertices = m_Mesh->GetVertices();
    const auto& weights = m_Mesh->GetBoneWeights();
    const auto& bindPoses = m_Mesh->GetBindPoses();
    if (weights.size() != vertices.size() || bindPoses.empty()) return;
    std::vector<float> reach(bindPoses.size(), -1);
    for (size_t v = 0; v < vertices.size(); ++v) {
        for (int k = 0; k < 4; ++k) {
            const uint16_t bone = weights[v].bones[k];
            if (weights[v].weights[k] <= 0 || bone >= bindPoses.size()) continue;
            reach[bone] = std::max(reach[bone], glm::length(glm::vec3(bindPoses[bone] * glm::vec4(vertices[v], 1))));
        }
    }
    for (size_t bone = 0; bone < reach.size(); ++bone) {
        if (reach[bone] >= 0) m_BoneReach.push_back({bone, reach[bone]});
    }
}

void SkinnedMeshRenderer::PoseBones() {
    if (!m_Mesh) return;
    const auto& bindPoses = m_Mesh->GetBindPoses();
    m_SkinOrigin = GetTransform().GetPosition();
    m_Palette.resize(bindPoses.size() + 1);
    glm::mat4& own = m_Palette.back();
    own = GetTransform().GetLocalToWorld();
    own[3] -= glm::vec4(m_SkinOrigin, 0);
    for (size_t i = 0; i < bindPoses.size(); ++i) {
        const Transform* bone = i < m_Bones.size() ? m_Bones[i].Get() : nullptr;
        if (!bone) {
            m_Palette[i] = own;
            continue;
        }
        glm::mat4 toWorld = bone->GetLocalToWorld();
        toWorld[3] -= glm::vec4(m_SkinOrigin, 0);
        m_Palette[i] = toWorld * bindPoses[i];
    }
}

void SkinnedMeshRenderer::Skin() {
    if (!m_Mesh) return;
    PoseBones();
    const Mesh& mesh = *m_Mesh;
    const auto& vertices = mesh.GetVertices();
    const auto& normals = mesh.GetNormals();
    const auto& weights = mesh.GetBoneWeights();
    const auto& bindPoses = mesh.GetBindPoses();
    const size_t boneCount = bindPoses.size();
    const glm::mat4& fallback = m_Palette.back();

    m_SkinnedVertices.resize(vertices.size());
    m_SkinnedNormals.resize(vertices.size());
    const bool skinned = weights.size() == vertices.size() && !bindPoses.empty();
    glm::mat4 blend;
    for (size_t v = 0; v < vertices.size(); ++v) {
        const glm::mat4* pose = &fallback;
        if (skinned) {
            const BoneWeight& weight = weights[v];
            if (weight.weights[0] == 1 && weight.weights[1] <= 0 && weight.weights[2] <= 0 && weight.weights[3] <= 0 &&
                weight.bones[0] < boneCount) {
                // Most vertices of a jointed body follow one bone alone: its matrix, with nothing to blend.
                pose = &m_Palette[weight.bones[0]];
            } else {
                blend = glm::mat4(0);
                for (int k = 0; k < 4; ++k) {
                    const uint16_t bone = weight.bones[k];
                    if (weight.weights[k] > 0 && bone < boneCount) {
                        blend += m_Palette[bone] * weight.weights[k];
                    }
                }
                if (blend[3][3] != 0) pose = &blend;
            }
        }
        // The matrix times (x, y, z, 1), and times (x, y, z, 0) for the normal, summed as glm sums them.
        const glm::mat4& matrix = *pose;
        const glm::vec3& position = vertices[v];
        m_SkinnedVertices[v] =
            glm::vec3((matrix[0] * position.x + matrix[1] * position.y) + (matrix[2] * position.z + matrix[3]));
        glm::vec3 normal(0, 1, 0);
        if (v < normals.size()) {
            const glm::vec3& bound = normals[v];
            normal = glm::vec3((matrix[0] * bound.x + matrix[1] * bound.y) + matrix[2] * bound.z);
        }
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

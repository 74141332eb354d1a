/*
 * Computes what follows from a model's parts and bones: triangle totals, matrices and clip paths.
 * Matrices scale first, then rotate, then move.
 */
#include "bake/Model.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bake {

size_t Model::TriangleCount() const {
    size_t count = 0;
    for (const ModelPart& part : m_Parts) count += part.mesh.TriangleCount();
    return count;
}

glm::mat4 Model::PartMatrix(const ModelPart& part) const {
    return glm::translate(glm::mat4(1), part.position) * glm::mat4_cast(part.rotation) *
           glm::scale(glm::mat4(1), part.scale);
}

glm::mat4 Model::BoneLocal(const ModelBone& bone) const {
    return glm::translate(glm::mat4(1), bone.position) * glm::mat4_cast(bone.rotation) *
           glm::scale(glm::mat4(1), bone.scale);
}

glm::mat4 Model::BoneMatrix(size_t bone) const {
    glm::mat4 matrix(1);
    // Each ancestor multiplies from the left, so bone 2 under 1 under 0 gives L0 * L1 * L2. The
    // walk ends at parent -1.
    for (int at = static_cast<int>(bone); at >= 0; at = m_Bones[static_cast<size_t>(at)].parent) {
        matrix = BoneLocal(m_Bones[static_cast<size_t>(at)]) * matrix;
    }
    return matrix;
}

std::string Model::PathOf(const std::string& name) const {
    if (!IsSkinned()) {
        for (const ModelPart& part : m_Parts) {
            if (part.name == name) return part.name;
        }
        return {};
    }
    for (size_t i = 0; i < m_Bones.size(); ++i) {
        if (m_Bones[i].name != name) continue;
        std::string path = name;
        // Ancestors go in at the front: "Spine" becomes "/Spine", then "Hips/Spine". In a skinned
        // model only bones are searched, not parts.
        for (int at = m_Bones[i].parent; at >= 0; at = m_Bones[static_cast<size_t>(at)].parent) {
            path.insert(0, "/").insert(0, m_Bones[static_cast<size_t>(at)].name);
        }
        return path;
    }
    return {};
}

}  // namespace bake

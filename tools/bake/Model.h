#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bake/BakeError.h"
#include "bake/ShapeMesh.h"

namespace bake {

/// A joint of a model's skin, placed relative to its parent.
struct ModelBone {
    std::string name;
    int parent = -1;  ///< index of the parent bone; -1 at the top
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 angles{0};  ///< the rotation as the recipe wrote it, Euler degrees, for clips that hold the rest pose
    glm::vec3 scale{1};
    Origin origin;
};

/// A named piece of a model: its own node (and submesh) in a plain model, bound whole to one bone in a skinned one.
struct ModelPart {
    std::string name;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    int bone = -1;   ///< the bone that moves it, in a skinned model
    ShapeMesh mesh;  ///< in the part's own space
    Origin origin;
};

/// What a model recipe describes, in the engine's frame (left-handed, y up, metres).
class Model {
public:
    std::string m_Name;
    std::vector<ModelPart> m_Parts;
    std::vector<ModelBone> m_Bones;  ///< parents before children; empty for a model without a skin
    std::string m_SkinMesh;          ///< the name of the node that holds a skinned model's mesh
    int m_Budget = 0;                ///< the most triangles it may have
    Origin m_BudgetAt;

    bool IsSkinned() const { return !m_Bones.empty(); }
    size_t TriangleCount() const;
    /// A part's placement in the model.
    glm::mat4 PartMatrix(const ModelPart& part) const;
    /// A bone's pose relative to its parent, and in the model.
    glm::mat4 BoneLocal(const ModelBone& bone) const;
    glm::mat4 BoneMatrix(size_t bone) const;

    /// The path of the node named `name` as clips address it (its ancestors' names and its own, "Hips/Spine"): a
    /// part of a plain model, or a bone of a skinned one. Empty when there is none.
    std::string PathOf(const std::string& name) const;
};

}  // namespace bake

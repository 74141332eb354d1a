#pragma once
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace engine

namespace game {

/// A light preview of an object template: its visible meshes with their placement relative to the template's
/// root, drawn later under any transform. Authoring only.
class MeshVisualiser {
public:
    struct Model {
        std::shared_ptr<engine::Mesh> mesh;
        /// From the mesh's space into the preview root's.
        engine::Matrix4 matrix{1.0f};
        std::vector<std::shared_ptr<engine::Material>> materials;
        /// Baked for the preview; released with it.
        bool destroyMesh = false;
    };

    std::vector<Model> models;

    /// Appends the meshes of `source`: enabled renderers, posed skinned meshes and the templates that
    /// placeholders stand for, each carried through `worldToLocal`.
    void BuildSceneObject(const engine::SceneObject& source, const engine::Matrix4& worldToLocal);
    void AddModel(Model model) { models.push_back(std::move(model)); }
    /// Draws every submesh of every model under `localToWorld` for this frame, on layer 0 for every camera, each
    /// with its material (the default one past the end of the list).
    void DrawMeshes(const engine::Matrix4& localToWorld) const;
    void DrawGizmos(const glm::vec4& colour, const engine::Matrix4& localToWorld) const;
    /// Each mesh's bounds as a gizmo box in the current gizmo colour (gizmos are lines: its twelve edges).
    void DrawGizmos(const engine::Matrix4& localToWorld) const;
    void DestroyMeshes();
};

}  // namespace game

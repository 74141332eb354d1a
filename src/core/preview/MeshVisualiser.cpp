/*
 * Flattens an object hierarchy into a list of meshes with matrices and materials, then draws that
 * list as real meshes or as bounds boxes. Building appends and never clears, so DestroyMeshes has
 * to come before a rebuild that should replace the old content. Matrices are stored relative to
 * the preview root and the draw methods multiply a placement in front, so one build serves many
 * placements.
 */
#include "core/preview/MeshVisualiser.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/props/ProxyTemplate.h"

namespace game {

namespace {

// All eight corners are transformed, not just the two extremes, so the box turns with the mesh
// instead of staying aligned to the world axes.
void DrawBoundsBox(const engine::Matrix4& m, const engine::Mesh& mesh) {
    const engine::Vector3 lo = mesh.GetBoundsMin();
    const engine::Vector3 hi = mesh.GetBoundsMax();
    std::array<engine::Vector3, 8> corner;
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` pick the high or low side: bit 0 for x, bit 1 for y, bit 2 for z. Corner
        // 5 (binary 101) is (hi.x, lo.y, hi.z).
        const engine::Vector3 local((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        corner[static_cast<size_t>(i)] = engine::Vector3(m * engine::Vector4(local, 1.0f));
    }
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Corners that differ in one bit share an edge. Starting only from the corner with the
            // bit clear draws each edge once: corner 0 leads to 1, 2 and 4, and corner 7 starts
            // none.
            if ((i & bit) == 0) {
                engine::Gizmos::DrawLine(corner[static_cast<size_t>(i)], corner[static_cast<size_t>(i | bit)]);
            }
        }
    }
}

}  // namespace

// Runs three passes: plain renderers, skinned renderers, then placeholders, whose templates are
// built by recursion into the same list. Templates are followed to any depth, so a chain of them
// has to end.
void MeshVisualiser::BuildSceneObject(const engine::SceneObject& source, const engine::Matrix4& worldToLocal) {
    std::vector<engine::MeshRenderer*> renderers;
    source.GetComponentsInChildren(renderers, true);
    for (const engine::MeshRenderer* renderer : renderers) {
        if (!renderer->IsEnabled()) continue;
        const engine::MeshFilter* filter = renderer->GetSceneObject().FindComponent<engine::MeshFilter>();
        if (filter == nullptr || filter->GetSharedMesh() == nullptr) {
            engine::Log::Warning(
                "[TrackBuilder] Mesh Filter is missing mesh in ProxyTemplate's template:{} in sourceObj:{}",
                renderer->GetSceneObject().GetName(), source.GetName());
            continue;
        }
        // The product applies from right to left: mesh space to world, then world to the preview
        // root. The mesh is shared with its filter, hence false for `destroyMesh`.
        AddModel({filter->GetSharedMesh(), worldToLocal * renderer->GetTransform().GetLocalToWorld(),
                  renderer->GetSharedMaterials(), false});
    }
    std::vector<engine::SkinnedMeshRenderer*> skinned;
    source.GetComponentsInChildren(skinned, true);
    for (engine::SkinnedMeshRenderer* renderer : skinned) {
        if (!renderer->IsEnabled()) continue;
        // Each skinned renderer needs a mesh of its own, because the bake fixes the pose of this
        // moment; later animation does not reach the preview.
        auto baked = std::make_shared<engine::Mesh>();
        renderer->BakeMesh(*baked);
        baked->SetName("BakedSkinMeshRenderer:" + renderer->GetSceneObject().GetName());
        AddModel(
            {baked, worldToLocal * renderer->GetTransform().GetLocalToWorld(), renderer->GetSharedMaterials(), true});
    }
    std::vector<ProxyTemplate*> proxies;
    source.GetComponentsInChildren(proxies, true);
    for (const ProxyTemplate* proxy : proxies) {
        const engine::SceneObject* stood = proxy->m_Template.Get();
        if (!proxy->IsEnabled() || stood == nullptr || !proxy->GetSceneObject().IsActiveSelf()) continue;
        // The template's own world placement is cancelled before the placeholder's is applied.
        // With moves along x only, a template at 10, a placeholder at 3 and an identity
        // `worldToLocal`, a mesh at 12 lands at 12 - 10 + 3 = 5.
        BuildSceneObject(
            *stood, worldToLocal * proxy->GetTransform().GetLocalToWorld() * stood->GetTransform().GetWorldToLocal());
    }
}

void MeshVisualiser::DrawMeshes(const engine::Matrix4& localToWorld) const {
    engine::RenderSystem* render = engine::RenderSystem::Find();
    if (!render) return;
    for (const Model& model : models) {
        // The list is public, so an entry may have been added without a mesh.
        if (model.mesh == nullptr) continue;
        const engine::Matrix4 matrix = localToWorld * model.matrix;
        for (size_t k = 0; k < model.mesh->GetSubMeshCount(); ++k) {
            // The material list may be shorter than the submesh list: with three submeshes and two
            // materials, submesh 2 is drawn with a null material.
            std::shared_ptr<const engine::Material> material =
                k < model.materials.size() ? model.materials[k] : nullptr;
            render->DrawMesh(model.mesh, static_cast<uint32_t>(k), matrix, std::move(material));
        }
    }
}

void MeshVisualiser::DrawGizmos(const glm::vec4& colour, const engine::Matrix4& localToWorld) const {
    // The colour is shared gizmo state and is not put back afterwards, so later gizmos inherit it.
    engine::Gizmos::SetColor(colour);
    DrawGizmos(localToWorld);
}

void MeshVisualiser::DrawGizmos(const engine::Matrix4& localToWorld) const {
    for (const Model& model : models) {
        if (model.mesh != nullptr) DrawBoundsBox(localToWorld * model.matrix, *model.mesh);
    }
}

void MeshVisualiser::DestroyMeshes() {
    // Baked meshes are held by their models alone; templates' meshes stay with their templates.
    models.clear();
}

}  // namespace game

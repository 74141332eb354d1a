/*
 * Remembers the shared materials of a rail's chosen meshes at creation, so that a trick can
 * replace them and the pool return can put them back. The two lists run in parallel and are
 * matched by index.
 */
#include "trackobjects/grindrail/GrindObjectModel.h"

#include "core/wispcat/DebugUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldStatic.h"

namespace game {

DESCRIBE(GrindObjectModel, TrackObjectModel) {
    FIELD(trickMeshTargets);
}

namespace {

engine::WorldStatic<std::shared_ptr<engine::Material>> s_TrickMaterials;

}  // namespace

// Returns the slot itself by reference, so assigning to the result changes it for all users.
std::shared_ptr<engine::Material>& GrindObjectModel::trickMaterials() {
    return s_TrickMaterials.Get();
}

void GrindObjectModel::OnCreated() {
    TrackObjectModel::OnCreated();
    // Sized up front with nulls so that a missing target keeps its place: with targets A, null, C
    // the material of C is still found at index 2.
    originalMaterials.assign(trickMeshTargets.size(), nullptr);
    for (size_t i = 0; i < trickMeshTargets.size(); ++i) {
        engine::MeshRenderer* target = trickMeshTargets[i].Get();
        if (target == nullptr) {
            DebugUtil::LogError("TrickMeshTargets has null elements! Clear or set these in the GrindObjectModel:" +
                                    GetSceneObject().GetName(),
                                &GetSceneObject());
            continue;
        }
        originalMaterials[i] = target->GetSharedMaterial();
    }
}

void GrindObjectModel::ApplyTrickMaterial(const std::shared_ptr<engine::Material>& material) {
    for (const engine::Ref<engine::MeshRenderer>& target : trickMeshTargets) {
        if (engine::MeshRenderer* renderer = target.Get()) renderer->SetMaterial(material);
    }
}

// Before OnCreated the saved list is empty and nothing happens. Targets added after creation have
// no saved material and are left as they are.
void GrindObjectModel::RestoreOriginalMaterials() {
    // A missing target has nothing to restore.
    for (size_t i = 0; i < trickMeshTargets.size() && i < originalMaterials.size(); ++i) {
        if (engine::MeshRenderer* renderer = trickMeshTargets[i].Get())
            renderer->SetSharedMaterial(originalMaterials[i]);
    }
}

}  // namespace game

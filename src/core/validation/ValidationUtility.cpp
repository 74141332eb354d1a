#include "core/validation/ValidationUtility.h"

#include <algorithm>

#include "core/validation/ValidationException.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game::ValidationUtility {

void CalculateMissingBehaviours(const engine::SceneObject& pSceneObject, std::vector<std::string>& pMissing) {
    const auto& components = pSceneObject.GetComponents();
    if (std::ranges::any_of(components, [](const auto& component) { return component == nullptr; })) {
        pMissing.push_back(pSceneObject.GetName());
    }
    for (const engine::SceneObject* child : pSceneObject.GetChildren()) CalculateMissingBehaviours(*child, pMissing);
}

namespace {
/// Counts the components of type T in the tree whose mesh is absent or has no vertices, listing their objects.
template <class T>
void CountMissingMeshes(const engine::SceneObject& root, int& count, std::string& names) {
    std::vector<T*> holders;
    root.GetComponentsInChildren(holders, true);
    for (const T* holder : holders) {
        const std::shared_ptr<engine::Mesh>& mesh = holder->GetSharedMesh();
        if (mesh && !mesh->GetVertices().empty()) continue;
        ++count;
        names += holder->GetSceneObject().GetName() + ", ";
    }
}
}  // namespace

void CheckMissingMeshes(const engine::SceneObject& pGameObj) {
    int count = 0;
    std::string names;
    CountMissingMeshes<engine::MeshFilter>(pGameObj, count, names);
    CountMissingMeshes<engine::SkinnedMeshRenderer>(pGameObj, count, names);
    if (count == 0) return;
    throw ValidationException(
        fmt::format(
            "[Art] Missing meshes: {} on model: {}. This can occur when an FBX is re-exported and the layers in "
            "Lightwave have changed or been renamed. Missing Meshes:\n{}",
            count, pGameObj.GetName(), names),
        &pGameObj);
}

void CheckMissingBehaviours(const engine::SceneObject& pSceneObject) {
    std::vector<std::string> missing;
    CalculateMissingBehaviours(pSceneObject, missing);
    if (missing.empty()) return;
    std::string lines;
    for (size_t i = 0; i < missing.size(); ++i) fmt::format_to(std::back_inserter(lines), " {:03}.{}\n", i, missing[i]);
    throw ValidationException(fmt::format("Found {} missing components in SceneObject: {} All missing:{}",
                                          missing.size(), pSceneObject.GetName(), lines),
                              &pSceneObject);
}

}  // namespace game::ValidationUtility

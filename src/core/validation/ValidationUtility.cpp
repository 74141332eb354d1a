/*
 * Walks an authored object tree, gathers every fault of one kind and only then throws, so a single
 * exception carries the full list instead of the first hit. Both checks name the root they were
 * given as the source object, while the faulty objects appear by name in the message. A tree
 * without faults returns silently.
 */
#include "core/validation/ValidationUtility.h"

#include <algorithm>

#include "core/validation/ValidationException.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game::ValidationUtility {

void CalculateMissingBehaviours(const engine::SceneObject& sceneObject, std::vector<std::string>& missing) {
    const auto& components = sceneObject.GetComponents();
    // One empty slot is enough, so an object with several is still listed once. The object is
    // added before its children are visited, which puts parents ahead of descendants.
    if (std::ranges::any_of(components, [](const auto& component) { return component == nullptr; })) {
        missing.push_back(sceneObject.GetName());
    }
    for (const engine::SceneObject* child : sceneObject.GetChildren()) CalculateMissingBehaviours(*child, missing);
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

void CheckMissingMeshes(const engine::SceneObject& gameObj) {
    int count = 0;
    std::string names;
    // Both calls add to the same count and list, so an object with a faulty filter and a faulty
    // skinned renderer is named twice.
    CountMissingMeshes<engine::MeshFilter>(gameObj, count, names);
    CountMissingMeshes<engine::SkinnedMeshRenderer>(gameObj, count, names);
    if (count == 0) return;
    throw ValidationException(
        fmt::format(
            "[Art] Missing meshes: {} on model: {}. This can occur when an FBX is re-exported and the layers in "
            "Lightwave have changed or been renamed. Missing Meshes:\n{}",
            count, gameObj.GetName(), names),
        &gameObj);
}

void CheckMissingBehaviours(const engine::SceneObject& sceneObject) {
    std::vector<std::string> missing;
    CalculateMissingBehaviours(sceneObject, missing);
    if (missing.empty()) return;
    std::string lines;
    // The index starts at zero and is padded to three digits: a second entry "Door" becomes "
    // 001.Door".
    for (size_t i = 0; i < missing.size(); ++i) fmt::format_to(std::back_inserter(lines), " {:03}.{}\n", i, missing[i]);
    throw ValidationException(fmt::format("Found {} missing components in SceneObject: {} All missing:{}",
                                          missing.size(), sceneObject.GetName(), lines),
                              &sceneObject);
}

}  // namespace game::ValidationUtility

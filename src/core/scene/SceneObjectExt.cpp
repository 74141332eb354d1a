/*
 * Copies several scene objects in one go: gathers them under a temporary container, clones that
 * container and hands out the clone's children. The sources return to their own parents
 * afterwards, and both containers are destroyed before the function returns.
 */
#include "core/scene/SceneObjectExt.h"

#include <algorithm>

namespace game::SceneObjectExt {

namespace {
bool IsBelowAnother(const engine::SceneObject& object, const std::vector<engine::SceneObject*>& all) {
    return std::ranges::any_of(
        all, [&](const engine::SceneObject* other) { return other != &object && object.IsDescendantOf(*other); });
}
}  // namespace

std::vector<engine::Ref<engine::SceneObject>> Duplicate(std::span<const engine::Ref<engine::SceneObject>> sourceObjs) {
    std::vector<engine::SceneObject*> candidates;
    for (const auto& ref : sourceObjs) {
        engine::SceneObject* object = ref.Get();
        if (object && std::ranges::find(candidates, object) == candidates.end()) candidates.push_back(object);
    }
    std::vector<engine::SceneObject*> sources;
    for (engine::SceneObject* object : candidates) {
        // Tested against all candidates, not just those kept so far, so the order of the input
        // does not matter: given A/B and then A, only A stays.
        if (!IsBelowAnother(*object, candidates)) sources.push_back(object);
    }
    if (sources.empty()) return {};

    std::vector<engine::Ref<engine::SceneObject>> parents;
    parents.reserve(sources.size());
    // Recorded before the sources move into the container, with parents[i] belonging to sources[i]
    // for the way back. An object at the root records an empty Ref, so sources that are all at the
    // root share "none" as their parent.
    for (engine::SceneObject* object : sources) parents.emplace_back(object->GetParent());
    const bool shared = std::ranges::all_of(parents, [&](const auto& parent) { return parent == parents.front(); });
    const engine::Ref<engine::SceneObject> commonParent = shared ? parents.front() : engine::Ref<engine::SceneObject>();

    const engine::Ref<engine::SceneObject> container = engine::SceneObject::Create("Duplicate");
    for (engine::SceneObject* object : sources) object->SetParent(container);
    const engine::Ref<engine::SceneObject> copied = container->Clone();
    std::vector<engine::Ref<engine::SceneObject>> copies;
    // Listed in full before any is moved, because SetParent takes children out of the very list
    // being walked.
    for (engine::SceneObject* copy : copied->GetChildren()) copies.emplace_back(copy);
    for (const auto& copy : copies) copy->SetParent(commonParent);

    // The copies have left this container by now; destroying it earlier would take them with it.
    // The same holds for the sources and the first container below.
    engine::SceneObject::DestroyImmediate(copied);
    for (size_t i = 0; i < sources.size(); ++i) sources[i]->SetParent(parents[i]);
    engine::SceneObject::DestroyImmediate(container);
    return copies;
}

}  // namespace game::SceneObjectExt

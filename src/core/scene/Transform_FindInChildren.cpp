/*
 * Searches the objects below a transform for an exact name, stopping at the first match or
 * collecting them all. The source itself is not tested.
 */
#include "core/scene/Transform_FindInChildren.h"

namespace game::Transform_FindInChildren {

namespace {
void CollectNamed(const engine::SceneObject& object, std::string_view name, std::vector<engine::Transform*>& out) {
    for (engine::SceneObject* child : object.GetChildren()) {
        if (child->GetName() == name) out.push_back(&child->GetTransform());
        // Goes below a match too, so an object of that name nested inside another is also
        // collected, after its parent.
        CollectNamed(*child, name, out);
    }
}
}  // namespace

engine::Transform* FindInChildren(const engine::Transform& source, std::string_view name) {
    const engine::SceneObject& object = source.GetSceneObject();
    if (engine::SceneObject* direct = object.FindChild(name)) return &direct->GetTransform();
    // Each child's whole subtree is searched before the next child: with A/B/N and C/N, where A
    // comes first, N under B wins although it lies deeper.
    for (engine::SceneObject* child : object.GetChildren()) {
        if (engine::Transform* found = FindInChildren(child->GetTransform(), name)) return found;
    }
    return nullptr;
}

std::vector<engine::Transform*> FindManyInChildren(const engine::Transform& source, std::string_view name) {
    std::vector<engine::Transform*> found;
    CollectNamed(source.GetSceneObject(), name, found);
    return found;
}

}  // namespace game::Transform_FindInChildren

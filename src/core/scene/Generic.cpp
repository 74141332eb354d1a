/*
 * Moves, hides, relayers, replaces and destroys objects in the scene tree. Where the work can
 * change a child list during the walk, the children are first copied into Refs by ChildrenOf and
 * each Ref is tested before use. ForceLayer and SceneObjectPath leave the parent links alone and
 * walk the tree directly.
 */
#include "core/scene/Generic.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::Generic {

namespace {
// Holds Refs rather than raw pointers because a Ref goes empty when its object is destroyed, which
// lets the callers skip a child that vanished during their walk.
std::vector<engine::Ref<engine::SceneObject>> ChildrenOf(const engine::SceneObject& parent) {
    std::vector<engine::Ref<engine::SceneObject>> children;
    children.reserve(parent.GetChildCount());
    for (engine::SceneObject* child : parent.GetChildren()) children.emplace_back(child);
    return children;
}
}  // namespace

void ObjectAttach(engine::Transform& object, engine::Transform& parent) {
    object.SetParent(&parent);
    // Comes after the move, so whatever local pose the move left behind is cleared.
    object.ResetLocal();
}

void ForceLayer(engine::SceneObject& sceneObject, int layer) {
    sceneObject.SetLayer(layer);
    for (engine::SceneObject* child : sceneObject.GetChildren()) ForceLayer(*child, layer);
}

void DestroyChildren(engine::SceneObject& sceneObject) {
    DestroyChildren(&sceneObject.GetTransform());
}

void DestroyChildren(engine::Transform* transform) {
    if (!transform || transform->GetChildCount() == 0) return;
    engine::SceneObject& parent = transform->GetSceneObject();
    // Disable hooks run while the list shrinks and may change it: walk a snapshot, skipping what left.
    const std::vector<engine::Ref<engine::SceneObject>> children = ChildrenOf(parent);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::SceneObject* child = it->Get();
        if (!child || child->GetParent() != &parent) continue;
        child->SetActive(false);
        // A disable hook run by SetActive may have moved the child elsewhere; without this second
        // test it would be torn from its new parent and destroyed.
        if (child->GetParent() != &parent) continue;
        child->SetParent(nullptr);
        engine::SceneObject::Destroy(*it);
    }
}

void HideChildren(engine::Transform* transform, bool show) {
    if (!transform || transform->GetChildCount() == 0) return;
    const std::vector<engine::Ref<engine::SceneObject>> children = ChildrenOf(transform->GetSceneObject());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (engine::SceneObject* child = it->Get()) child->SetActive(show);
    }
}

void ReplaceSceneObject(engine::SceneObject& start, engine::SceneObject& replacement) {
    replacement.SetName(start.GetName());
    const engine::Transform& from = start.GetTransform();
    // The pose is local and the replacement's parent is not touched, so it lands on the old spot
    // only if the caller has put it under the same parent.
    replacement.GetTransform().SetLocalPose(from.GetLocalPosition(), from.GetLocalRotation(), from.GetLocalScale());
    const std::vector<engine::Ref<engine::SceneObject>> children = ChildrenOf(start);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (engine::SceneObject* child = it->Get()) child->SetParent(&replacement);
    }
    // Comes last: by now the children belong to the replacement and do not go down with the start
    // object.
    engine::SceneObject::Destroy(&start);
}

std::string SceneObjectPath(const engine::SceneObject& object) {
    std::string path = object.GetName();
    // Stops at the ancestor that has no parent, which leaves the root's name out. For Root/A/B the
    // path starts as "B", becomes "A/B" at A, and the loop ends at Root. An object without a
    // parent gives just its own name.
    for (const engine::SceneObject* above = object.GetParent(); above && above->GetParent();
         above = above->GetParent()) {
        path = fmt::format("{}/{}", above->GetName(), path);
    }
    return path;
}

}  // namespace game::Generic

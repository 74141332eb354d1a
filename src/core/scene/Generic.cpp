#include "core/scene/Generic.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::Generic {

namespace {
std::vector<engine::Ref<engine::SceneObject>> ChildrenOf(const engine::SceneObject& parent) {
    std::vector<engine::Ref<engine::SceneObject>> children;
    children.reserve(parent.GetChildCount());
    for (engine::SceneObject* child : parent.GetChildren()) children.emplace_back(child);
    return children;
}
}  // namespace

void ObjectAttach(engine::Transform& lObject, engine::Transform& parent) {
    lObject.SetParent(&parent);
    lObject.ResetLocal();
}

void ForceLayer(engine::SceneObject& sceneObject, int lLayer) {
    sceneObject.SetLayer(lLayer);
    for (engine::SceneObject* child : sceneObject.GetChildren()) ForceLayer(*child, lLayer);
}

void DestroyChildren(engine::SceneObject& sceneObject) {
    DestroyChildren(&sceneObject.GetTransform());
}

void DestroyChildren(engine::Transform* lTransform) {
    if (!lTransform || lTransform->GetChildCount() == 0) return;
    engine::SceneObject& parent = lTransform->GetSceneObject();
    // Disable hooks run while the list shrinks and may change it: walk a snapshot, skipping what left.
    const std::vector<engine::Ref<engine::SceneObject>> children = ChildrenOf(parent);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::SceneObject* child = it->Get();
        if (!child || child->GetParent() != &parent) continue;
        child->SetActive(false);
        if (child->GetParent() != &parent) continue;
        child->SetParent(nullptr);
        engine::SceneObject::Destroy(*it);
    }
}

void HideChildren(engine::Transform* lTransform, bool lShow) {
    if (!lTransform || lTransform->GetChildCount() == 0) return;
    const std::vector<engine::Ref<engine::SceneObject>> children = ChildrenOf(lTransform->GetSceneObject());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (engine::SceneObject* child = it->Get()) child->SetActive(lShow);
    }
}

void ReplaceSceneObject(engine::SceneObject& lStart, engine::SceneObject& lReplacement) {
    lReplacement.SetName(lStart.GetName());
    const engine::Transform& from = lStart.GetTransform();
    lReplacement.GetTransform().SetLocalPose(from.GetLocalPosition(), from.GetLocalRotation(), from.GetLocalScale());
    const std::vector<engine::Ref<engine::SceneObject>> children = ChildrenOf(lStart);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (engine::SceneObject* child = it->Get()) child->SetParent(&lReplacement);
    }
    engine::SceneObject::Destroy(&lStart);
}

std::string SceneObjectPath(const engine::SceneObject& lObject) {
    std::string path = lObject.GetName();
    for (const engine::SceneObject* above = lObject.GetParent(); above && above->GetParent();
         above = above->GetParent()) {
        path = fmt::format("{}/{}", above->GetName(), path);
    }
    return path;
}

}  // namespace game::Generic

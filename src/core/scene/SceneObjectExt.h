#pragma once
#include <span>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

/// Component access and copying on scene objects.
namespace SceneObjectExt {

/// The object's T, added when it has none.
template <class T>
engine::Ref<T> GetOrAddComponent(engine::SceneObject& sceneObject) {
    if (T* found = sceneObject.FindComponent<T>()) return engine::Ref<T>(found);
    return sceneObject.AddComponent<T>();
}

/// Whether the object has a T, given out in `component` (none otherwise).
template <class T>
bool TryGetComponent(const engine::SceneObject& sceneObject, engine::Ref<T>& component) {
    component = sceneObject.GetComponent<T>();
    return static_cast<bool>(component);
}

/// Copies of the given objects, each copied once: entries that are none, repeated, or below another entry are
/// left out (they come along inside it). The copies go under the objects' common parent, or to the root.
std::vector<engine::Ref<engine::SceneObject>> Duplicate(std::span<const engine::Ref<engine::SceneObject>> sourceObjs);
/// An editor menu entry; does nothing in the game.
inline void DuplicateSelected() {}

}  // namespace SceneObjectExt

}  // namespace game

#pragma once
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

/// Finding the components that implement an interface T; the cross-cast finds every implementing type.
namespace SceneObject_GetInterfacesInChildren {

/// Every component on the object and below it that implements T, depth first, inactive objects always included.
template <class T>
std::vector<T*> GetInterfacesInChildren(const engine::SceneObject& source, bool includeInactive = true) {
    std::vector<T*> found;
    source.GetComponentsInChildren(found, true);
    return found;
}

/// The first component of the object that implements T, or none.
template <class T>
T* GetInterface(const engine::SceneObject& source) {
    return source.FindComponent<T>();
}

/// The same on the object, then upward to the root.
template <class T>
T* GetInterfaceInParent(const engine::SceneObject& source) {
    return source.FindComponentInParent<T>(true);
}
template <class T>
T* GetInterfaceInParent(const engine::Transform& source) {
    return GetInterfaceInParent<T>(source.GetSceneObject());
}

}  // namespace SceneObject_GetInterfacesInChildren

}  // namespace game

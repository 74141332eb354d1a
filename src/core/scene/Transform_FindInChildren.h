#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

/// Finding descendants by name.
namespace Transform_FindInChildren {

/// The first descendant of that name: every level's direct children are tried before the search goes down.
engine::Transform* FindInChildren(const engine::Transform& source, std::string_view name);
/// Every descendant of that name, depth first, parents before children.
std::vector<engine::Transform*> FindManyInChildren(const engine::Transform& source, std::string_view name);

/// For every descendant of that name, the first T on it or below it, inactive objects included; a descendant
/// with no T adds nothing.
template <class T>
std::vector<T*> FindManyComponentsInChildren(const engine::Transform& source, std::string_view name) {
    std::vector<T*> found;
    for (engine::Transform* match : FindManyInChildren(source, name)) {
        if (T* component = match->GetSceneObject().FindComponentInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

}  // namespace Transform_FindInChildren

}  // namespace game

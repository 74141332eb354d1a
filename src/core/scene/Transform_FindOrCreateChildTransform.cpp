/*
 * Walks a slash-separated path down from a transform, one name per turn, creating what is missing,
 * so a repeated call finds the objects made by the first.
 */
#include "core/scene/Transform_FindOrCreateChildTransform.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Strings.h"

namespace game::Transform_FindOrCreateChildTransform {

engine::Transform& FindOrCreateChildTransform(engine::Transform& source, std::string_view path) {
    if (path.empty()) throw std::invalid_argument("FindOrCreateChildTransform needs a path");
    engine::Transform* current = &source;
    std::string rest(path);
    while (!rest.empty()) {
        if (rest.front() == '/') rest = engine::Strings::Trim(std::string_view(rest).substr(1));
        const size_t slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        // The remainder keeps its leading slash, which the next turn strips. "Pools/Active" gives
        // the name "Pools" and leaves "/Active"; the next turn gives "Active" and leaves nothing,
        // which ends the loop.
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        engine::SceneObject& parent = current->GetSceneObject();
        engine::SceneObject* child = parent.FindChild(name);
        if (!child) child = engine::SceneObject::Create(name, &parent).Get();
        current = &child->GetTransform();
    }
    return *current;
}

}  // namespace game::Transform_FindOrCreateChildTransform

#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

/// Shared checks of authored object templates, each throwing one `ValidationException` that describes all it
/// found.
namespace ValidationUtility {

/// Content that checks itself: returns when valid, throws `ValidationException` at the first problem.
class IValidatable {
public:
    virtual ~IValidatable() = default;
    virtual void RunValidation() = 0;
};

/// Appends, depth first, the name of every object below and including `sceneObject` that has an empty
/// component slot.
void CalculateMissingBehaviours(const engine::SceneObject& sceneObject, std::vector<std::string>& missing);
/// Throws when any object of the tree has an empty component slot, listing them as " 000.Name\n" lines.
void CheckMissingBehaviours(const engine::SceneObject& sceneObject);

/// Throws when a mesh filter or skinned renderer of the tree, inactive ones included, has no mesh or an empty one,
/// naming them all.
void CheckMissingMeshes(const engine::SceneObject& gameObj);

}  // namespace ValidationUtility

}  // namespace game

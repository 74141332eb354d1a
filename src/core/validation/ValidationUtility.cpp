#include "core/validation/ValidationUtility.h"

#include <algorithm>

#include "core/validation/ValidationException.h"
#include "engine/scene/SceneObject.h"

namespace game::ValidationUtility {

void CalculateMissingBehaviours(const engine::SceneObject& pSceneObject, std::vector<std::string>& pMissing) {
    const auto& components = pSceneObject.GetComponents();
    if (std::ranges::any_of(components, [](const auto& component) { return component == nullptr; })) {
        pMissing.push_back(pSceneObject.GetName());
    }
    for (const engine::SceneObject* child : pSceneObject.GetChildren()) CalculateMissingBehaviours(*child, pMissing);
}

void CheckMissingBehaviours(const engine::SceneObject& pSceneObject) {
    std::vector<std::string> missing;
    CalculateMissingBehaviours(pSceneObject, missing);
    if (missing.empty()) return;
    std::string lines;
    for (size_t i = 0; i < missing.size(); ++i) fmt::format_to(std::back_inserter(lines), " {:03}.{}\n", i, missing[i]);
    throw ValidationException(fmt::format("Found {} missing components in SceneObject: {} All missing:{}",
                                          missing.size(), pSceneObject.GetName(), lines),
                              &pSceneObject);
}

}  // namespace game::ValidationUtility

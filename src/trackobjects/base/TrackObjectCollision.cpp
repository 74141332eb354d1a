/*
 * Uses the names of collider objects to carry the grind group. The colliders and their authored
 * names are collected once into two lists that share an index; SetGrindGroup then writes the group
 * into the names or puts the authored ones back, and FindGrindGroup reads it from a bare collider
 * without needing this component. RunValidation is separate and checks the authored cut-scene and
 * death-name fields.
 */
#include "trackobjects/base/TrackObjectCollision.h"

#include "core/validation/ValidationException.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE_ENUM(eCollisionCutsceneType, None, Wall, Car, Train, Hurdle);

DESCRIBE(CollisionCutsceneInfo, void) {
    FIELD(type);
    FIELD(marker);
}

DESCRIBE(TrackObjectCollision, engine::Component) {
    FIELD(cutsceneInfo);
    FIELD(metricDeathName);
    FIELD(preserveColliderNames);
}

void TrackObjectCollision::OnCreated() {
    CollectColliders();
}

void TrackObjectCollision::CollectColliders() {
    // Once only: a second pass after a rename would take the grind names for the authored ones.
    if (m_CollidersCollected) return;
    m_CollidersCollected = true;
    std::vector<engine::Collider*> found;
    GetSceneObject().GetComponentsInChildren(found, true);
    m_Colliders.assign(found.begin(), found.end());
    m_DefaultColliderNames.clear();
    // Names are stored in the order of the colliders, so index i means the same collider in both
    // lists.
    for (engine::Collider* collider : found) m_DefaultColliderNames.push_back(collider->GetSceneObject().GetName());
}

void TrackObjectCollision::SetGrindGroup(std::string_view name) {
    // A copy of an inactive template is renamed on its first take, before activation runs its created hook.
    CollectColliders();
    // The group "railA" becomes the name "Grind:railA".
    const std::string grindName = std::string(kGrindGroupPrefix) + std::string(name);
    for (size_t i = 0; i < m_Colliders.size(); ++i) {
        engine::Collider* collider = m_Colliders[i].Get();
        // A collider that no longer exists is skipped but keeps its slot, so the later names still
        // match their colliders.
        if (collider == nullptr) continue;
        collider->GetSceneObject().SetName(name.empty() ? std::string_view(m_DefaultColliderNames[i])
                                                        : std::string_view(grindName));
    }
}

void TrackObjectCollision::ResetColliderNames() {
    // SetGrindGroup does not look at the flag itself, so other callers have to check it before
    // renaming.
    if (!preserveColliderNames) SetGrindGroup({});
}

std::optional<std::string> TrackObjectCollision::FindGrindGroup(const engine::Collider& collider) {
    const std::string& name = collider.GetSceneObject().GetName();
    if (!name.starts_with(kGrindGroupPrefix)) return std::nullopt;
    // "Grind:railA" gives "railA". A bare "Grind:" gives an empty string, which still counts as a
    // grind collider, unlike the empty optional above.
    return name.substr(kGrindGroupPrefix.size());
}

void TrackObjectCollision::RunValidation() {
    // The engine has no mesh colliders, so the first rule of the templates holds by construction.
    const engine::Transform* marker = cutsceneInfo.marker.Get();
    // Type and marker have to agree in both directions: a cut-scene needs a marker, and no
    // cut-scene means no marker. The first rule broken throws, so one run reports one problem.
    if (cutsceneInfo.type != eCollisionCutsceneType::None) {
        if (marker == nullptr) {
            throw ValidationException("Expected cutscene marker to be setup as it is flagged to be used",
                                      &GetSceneObject());
        }
        const engine::SceneObject& markerObject = marker->GetSceneObject();
        // The marker may be this object itself or lie below it; one outside the template would not
        // belong to the pooled copy.
        if (&markerObject != &GetSceneObject() && !markerObject.IsDescendantOf(GetSceneObject())) {
            throw ValidationException("Expected cutscene marker to be a child of this object", &GetSceneObject());
        }
    } else if (marker != nullptr) {
        throw ValidationException("Expected cutscene marker to be null as it is NOT flagged to be used",
                                  &GetSceneObject());
    }
    if (metricDeathName.empty()) throw ValidationException("Expected metricDeathName to be set", &GetSceneObject());
}

}  // namespace game

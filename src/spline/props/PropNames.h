#pragma once
#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game::PropNames {

/// The tag on the player's collider.
inline constexpr std::string_view kPlayerTag = "Kart";
/// The clip that animated props play.
inline constexpr std::string_view kBaseStackClip = "Base Stack";

/// Whether a touching collider is the player's; a collider gone by now is not.
inline bool IsPlayer(const engine::Ref<engine::Collider>& other) {
    const engine::Collider* collider = other.Get();
    return collider && collider->GetSceneObject().CompareTag(kPlayerTag);
}

}  // namespace game::PropNames

#pragma once
#include "engine/math/MathTypes.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AssetToken;

/// Parents the pooled asset that `token` holds under `under`, at its origin, unturned and at `localScale`, and
/// gives back its object; nothing, and null, when the token holds no object.
engine::SceneObject* MountAsset(AssetToken& token, engine::Transform& under,
                                const engine::Vector3& localScale = engine::Vector3(1));

}  // namespace game

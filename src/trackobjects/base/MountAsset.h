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

/// Gives a pooled collision and then its model back, and forgets both tokens; a null token is skipped.
void ReturnAssets(AssetToken*& modelToken, AssetToken*& collisionToken);

/// The same for one carriage of a many-part object, forgetting the components found on its assets too.
template <class Model, class Collision>
void ReturnCarriage(AssetToken*& modelToken, AssetToken*& collisionToken, Model*& model, Collision*& collision) {
    ReturnAssets(modelToken, collisionToken);
    model = nullptr;
    collision = nullptr;
}

}  // namespace game

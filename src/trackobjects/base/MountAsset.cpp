/*
 * Attaches pooled assets to a transform and gives them back. Mounting overwrites the whole local
 * pose, so none from an earlier use remains. Returning clears the caller's own pointers through
 * the references, so a repeated call does nothing.
 */
#include "trackobjects/base/MountAsset.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/pool/AssetToken.h"

namespace game {

engine::SceneObject* MountAsset(AssetToken& token, engine::Transform& under, const engine::Vector3& localScale) {
    engine::SceneObject* object = token.assetSceneObject();
    if (object == nullptr) return nullptr;
    object->GetTransform().SetParent(&under, false);
    object->GetTransform().SetLocalPose(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), localScale);
    return object;
}

void ReturnAssets(AssetToken*& modelToken, AssetToken*& collisionToken) {
    if (collisionToken != nullptr) collisionToken->Return();
    if (modelToken != nullptr) modelToken->Return();
    modelToken = nullptr;
    collisionToken = nullptr;
}

}  // namespace game

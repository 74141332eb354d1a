#pragma once
#include <string>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// Everyday operations on the scene graph.
namespace Generic {

/// Puts `lObject` under `parent` with a clean local pose.
void ObjectAttach(engine::Transform& lObject, engine::Transform& parent);
/// Sets the layer of the object and of everything below it.
void ForceLayer(engine::SceneObject& sceneObject, int lLayer);
/// Empties a container at once: each child, last first, is deactivated, detached and destroyed at the end of the
/// frame.
void DestroyChildren(engine::SceneObject& sceneObject);
void DestroyChildren(engine::Transform* lTransform);
/// Activates or deactivates every direct child, last first.
void HideChildren(engine::Transform* lTransform, bool lShow);
/// The replacement takes the start object's name, local pose and children (moved last first); the start object
/// is then destroyed.
void ReplaceSceneObject(engine::SceneObject& lStart, engine::SceneObject& lReplacement);
/// The names from below the topmost ancestor down to the object, joined with "/": "A/B" for Root/A/B.
std::string SceneObjectPath(const engine::SceneObject& lObject);

}  // namespace Generic

}  // namespace game

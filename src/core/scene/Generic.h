#pragma once
#include <string>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// Everyday operations on the scene graph.
namespace Generic {

/// Puts `object` under `parent` with a clean local pose.
void ObjectAttach(engine::Transform& object, engine::Transform& parent);
/// Sets the layer of the object and of everything below it.
void ForceLayer(engine::SceneObject& sceneObject, int layer);
/// Empties a container at once: each child, last first, is deactivated, detached and destroyed at the end of the
/// frame.
void DestroyChildren(engine::SceneObject& sceneObject);
void DestroyChildren(engine::Transform* transform);
/// Activates or deactivates every direct child, last first.
void HideChildren(engine::Transform* transform, bool show);
/// The replacement takes the start object's name, local pose and children (moved last first); the start object
/// is then destroyed.
void ReplaceSceneObject(engine::SceneObject& start, engine::SceneObject& replacement);
/// The names from below the topmost ancestor down to the object, joined with "/": "A/B" for Root/A/B.
std::string SceneObjectPath(const engine::SceneObject& object);

}  // namespace Generic

}  // namespace game

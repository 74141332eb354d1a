#pragma once
#include <string_view>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AnimationManager;
class CharacterManager;

/// Where the character model meets the player: the transforms it hangs under and the references that the player
/// keeps to its parts. Without a player in the scene the model hangs under the manager's own object.
namespace CharacterManagerPlayer {
/// The player's model transform, which the model, the grind effect and the trail hang under.
engine::Transform& ModelParent(CharacterManager& manager);
/// The player's root, which the animation manager hangs under.
engine::Transform& AnimationParent(CharacterManager& manager);
/// The floor under the player: the menu shadow.
engine::Transform* FloorTransform(CharacterManager& manager);
/// The model's transform and its "SquashStretchRoot"; none for both when the model goes.
void SetModel(CharacterManager& manager, engine::Transform* model, engine::Transform* rigRoot);
/// The built model's clip player becomes the player's; none when the model goes.
void SetAnimationManager(CharacterManager& manager, AnimationManager* animations);
void SetSkateboardRoot(CharacterManager& manager, engine::SceneObject* wheelBone);
/// The deck's "TrailNode".
void SetSkateboard(CharacterManager& manager, engine::SceneObject* trailNode);
/// The trail's particle system, on the object or the first among its children; none clears it.
void SetTrailEmitter(CharacterManager& manager, engine::SceneObject* trail);
void PlayAnimationInstant(CharacterManager& manager, std::string_view name);
void PlayAnimationQueued(CharacterManager& manager, std::string_view name);
bool IsPlaying(CharacterManager& manager, std::string_view name);
/// The length of a clip in seconds, 0 when unknown.
float AnimationTime(CharacterManager& manager, std::string_view name);
/// Moves the model's clip of that name to `seconds`; nothing when it has none.
void SetAnimationTime(CharacterManager& manager, std::string_view name, float seconds);
}  // namespace CharacterManagerPlayer

}  // namespace game

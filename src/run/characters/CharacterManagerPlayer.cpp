#include "run/characters/CharacterManagerPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/characters/CharacterManager.h"

namespace game::CharacterManagerPlayer {

// TODO(run): VrokController's m_VrokTransform.
engine::Transform& ModelParent(CharacterManager& manager) { return manager.GetTransform(); }

// TODO(run): VrokController's m_VrokTransformRoot.
engine::Transform& AnimationParent(CharacterManager& manager) { return manager.GetTransform(); }

// TODO(run): VrokController's m_FloorTransform.
engine::Transform* FloorTransform(CharacterManager&) { return nullptr; }

// TODO(run): VrokController's m_VrokAnimationTransform = model, m_VrokRigTransformRoot = rigRoot; with none, also
// its m_VrokAnimationManager.
void SetModel(CharacterManager&, engine::Transform*, engine::Transform*) {}

// TODO(run): VrokController::SkateboardRoot(wheelBone).
void SetSkateboardRoot(CharacterManager&, engine::SceneObject*) {}

// TODO(run): VrokController::Skateboard(trailNode).
void SetSkateboard(CharacterManager&, engine::SceneObject*) {}

// TODO(run): VrokController::TrailEmitter(the particle system on the trail or the first among its children).
void SetTrailEmitter(CharacterManager&, engine::SceneObject*) {}

// TODO(run): VrokController::PlayAnimationInstant(name).
void PlayAnimationInstant(CharacterManager&, std::string_view) {}

// TODO(run): VrokController::PlayAnimationQueued(name).
void PlayAnimationQueued(CharacterManager&, std::string_view) {}

// TODO(run): whether the player's AnimationManager plays the clip.
bool IsPlaying(CharacterManager&, std::string_view) { return false; }

// TODO(run): VrokController::AnimationTime(name).
float AnimationTime(CharacterManager&, std::string_view) { return 0; }

}  // namespace game::CharacterManagerPlayer

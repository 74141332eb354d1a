#include "run/characters/CharacterManagerPlayer.h"

#include "engine/animation/AnimationState.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/animation/AnimationManager.h"
#include "run/characters/CharacterManager.h"
#include "run/player/VrokController.h"

namespace game::CharacterManagerPlayer {

namespace {
VrokController* Player() {
    return VrokController::Instance().Get();
}
}  // namespace

engine::Transform& ModelParent(CharacterManager& manager) {
    VrokController* player = Player();
    engine::Transform* transform = player ? player->m_VrokTransform.Get() : nullptr;
    return transform ? *transform : manager.GetTransform();
}

engine::Transform& AnimationParent(CharacterManager& manager) {
    VrokController* player = Player();
    engine::Transform* transform = player ? player->m_VrokTransformRoot.Get() : nullptr;
    return transform ? *transform : manager.GetTransform();
}

engine::Transform* FloorTransform(CharacterManager&) {
    VrokController* player = Player();
    return player ? player->m_FloorTransform.Get() : nullptr;
}

void SetModel(CharacterManager&, engine::Transform* model, engine::Transform* rigRoot) {
    VrokController* player = Player();
    if (!player) return;
    player->m_VrokAnimationTransform = model;
    player->m_VrokRigTransformRoot = rigRoot;
    if (!model) player->m_VrokAnimationManager = {};
}

void SetAnimationManager(CharacterManager&, AnimationManager* animations) {
    if (VrokController* player = Player()) player->m_VrokAnimationManager = engine::Ref<AnimationManager>(animations);
}

void SetSkateboardRoot(CharacterManager&, engine::SceneObject* wheelBone) {
    if (VrokController* player = Player()) player->SkateboardRoot(wheelBone);
}

void SetSkateboard(CharacterManager&, engine::SceneObject* trailNode) {
    if (VrokController* player = Player()) player->Skateboard(trailNode);
}

void SetTrailEmitter(CharacterManager&, engine::SceneObject* trail) {
    VrokController* player = Player();
    if (!player) return;
    engine::ParticleSystem* emitter = nullptr;
    if (trail) {
        emitter = trail->FindComponent<engine::ParticleSystem>();
        if (!emitter) {
            std::vector<engine::ParticleSystem*> children;
            trail->GetComponentsInChildren(children, true);
            if (!children.empty()) emitter = children.front();
        }
    }
    player->TrailEmitter(emitter);
}

void PlayAnimationInstant(CharacterManager&, std::string_view name) {
    if (VrokController* player = Player()) player->PlayAnimationInstant(name);
}

void PlayAnimationQueued(CharacterManager&, std::string_view name) {
    if (VrokController* player = Player()) player->PlayAnimationQueued(name);
}

bool IsPlaying(CharacterManager&, std::string_view name) {
    VrokController* player = Player();
    return player && player->IsAnimationPlaying(name);
}

float AnimationTime(CharacterManager&, std::string_view name) {
    VrokController* player = Player();
    return player ? player->AnimationTime(name) : 0;
}

void SetAnimationTime(CharacterManager&, std::string_view name, float seconds) {
    VrokController* player = Player();
    if (engine::AnimationState* state = player ? player->GetAnimationState(name) : nullptr) state->SetTime(seconds);
}

}  // namespace game::CharacterManagerPlayer

/*
 * Every frame copies this object's world position and rotation, but not its scale, onto the
 * transform that carries the player's model, so whatever moves this object moves the player.
 */
#include "run/characters/CutsceneCharacter.h"

#include "engine/scene/Transform.h"
#include "run/characters/CharacterManager.h"
#include "run/characters/CharacterManagerPlayer.h"

namespace game {

DESCRIBE(CutsceneCharacter, engine::Component) {}

void CutsceneCharacter::OnCreated() {
    m_Transform = &GetTransform();
}

void CutsceneCharacter::OnFrame() {
    engine::Transform* own = m_Transform.Get();
    CharacterManager* characters = CharacterManager::Instance().Get();
    // Without a character manager the frame is skipped and tried again on the next.
    if (!own || !characters) return;
    engine::Transform& player = CharacterManagerPlayer::ModelParent(*characters);
    player.SetPosition(own->GetPosition());
    player.SetRotation(own->GetRotation());
}

}  // namespace game

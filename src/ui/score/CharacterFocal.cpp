#include "ui/score/CharacterFocal.h"

#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "run/characters/CharacterManager.h"

namespace game {

void CharacterFocal::Pick(const engine::Ref<engine::Transform>& ferraz, const engine::Ref<engine::Transform>& vrok,
                          engine::Ref<engine::Transform>& focal, engine::Ref<engine::TweenPosition>& positionTween,
                          engine::Ref<engine::TweenScale>& scaleTween) {
    focal =
        CharacterManager::CurrentIndex() == CharacterManager::Index(CharacterManager::eAvatar::Ferraz) ? ferraz : vrok;
    positionTween = {};
    scaleTween = {};
    if (engine::Transform* transform = focal.Get()) {
        positionTween = transform->GetSceneObject().GetComponent<engine::TweenPosition>();
        scaleTween = transform->GetSceneObject().GetComponent<engine::TweenScale>();
        if (positionTween) positionTween->SetEnabled(false);
        if (scaleTween) scaleTween->SetEnabled(false);
    }
}

CharacterFocal::Placement CharacterFocal::Of(const engine::Transform* focal) {
    if (!focal) return {};
    const glm::vec3 position = focal->GetLocalPosition();
    // The turn about the vertical axis as authored (0 to 360): a turn past 90 degrees would otherwise read as a
    // flip about the other two axes and a small turn, and the character would show its back.
    return {glm::vec2(position.x, position.y), focal->GetLocalScale().x,
            engine::Quaternions::ToEuler(focal->GetLocalRotation()).y};
}

}  // namespace game

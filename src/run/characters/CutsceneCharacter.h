#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

/// Carries the character with a cutscene: each frame the player's model takes this object's pose.
class CutsceneCharacter final : public engine::Component {
    DESCRIBED(CutsceneCharacter);

public:
    void OnCreated() override;
    void OnFrame() override;

    engine::Ref<engine::Transform> m_Transform;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

/// Sits on a bone of the player's rig, found by name or path when enabled.
class FollowBone final : public engine::Component {
    DESCRIBED(FollowBone);

public:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrameEnd() override;

    std::string m_BoneName;

private:
    // The bone dies with the model when the character is rebuilt; the handle then reads as none.
    engine::Ref<engine::Transform> m_Bone;
};

}  // namespace game

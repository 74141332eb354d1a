#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Replays a panel's tweens each time it shows: "ResetToBeginning", "PlayForward" and "Reset" go by name to its
/// object, and to everything below it unless `m_IncludeChildren` is off.
class ResetPanel final : public engine::Component {
    DESCRIBED(ResetPanel);

public:
    void OnEnabled() override;

private:
    bool m_IncludeChildren = true;
};

}  // namespace game

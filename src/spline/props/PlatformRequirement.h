#pragma once
#include "engine/scene/Component.h"

namespace game {

/// The platforms an object is meant for; on this build only the Google flag decides whether it stays active.
class PlatformRequirement final : public engine::Component {
    DESCRIBED(PlatformRequirement);

public:
    void OnCreated() override;

    bool m_ChinaSafe = false;
    bool m_Google = false;
    bool m_iOS = false;
    bool m_WebPlayer = false;
};

}  // namespace game

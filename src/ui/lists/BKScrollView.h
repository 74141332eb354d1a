#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/widgets/ScrollView.h"

namespace game {

/// The game's scroll view: the kit's, with room for the content to rest a little beyond its edges, a fixed
/// momentum damping, and a release that only restricts the content within the panel (recentring on a child is
/// left to the momentum that follows).
class BKScrollView final : public engine::ScrollView {
    DESCRIBED(BKScrollView);

public:
    BKScrollView();

    /// Every enabled scroll view of the game, in the order they were enabled.
    static const std::vector<engine::Ref<BKScrollView>>& List();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// Units the content may rest beyond each edge before it is pushed or sprung back.
    float m_BoundsOverAllowance = 0;
    /// Older content gave the axes as weights and the reset corner as a fraction; both are converted on creation.
    /// They are none unless content gives them, so that they never override an authored movement.
    glm::vec3 scale{0, 0, 0};
    glm::vec2 relativePositionOnReset{0, 0};

protected:
    float BoundsAllowance() const override { return m_BoundsOverAllowance; }

private:
    void ConvertLegacySettings();
};

}  // namespace game

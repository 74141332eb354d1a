#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class Mission;
class MissionCard;

/// One stack of mission cards, top first: cards slide into place, darker further down, and the top card offers
/// the skip. The display shows its own list of missions, which follows the group only through completions and
/// skips.
class MissionGroupDisplay : public engine::Component {
    DESCRIBED(MissionGroupDisplay);

public:
    using MissionPtr = std::shared_ptr<Mission>;

    /// Takes a copy of the missions and rebuilds every card.
    void Init(std::span<const MissionPtr> missions, bool allowSkip, bool animate);
    MissionCard* CreateTile(const MissionPtr& mission, int index);
    void UpdateCardPosition(MissionCard& card, int index, bool creation, bool animated);
    /// The top card goes and the rest move up.
    void PopTop();
    /// A new card at the bottom.
    void PushNew(const MissionPtr& mission);
    /// Asks to confirm the skip of a mission for coins.
    void SkipMission(const MissionPtr& mission);

    MissionCard* TopCard() const;
    MissionPtr GetTopMission() const;
    void SetVisibleLimit(int limit) { m_VisibleLimit = limit; }
    int Spacing() const { return m_Spacing; }
    const std::vector<MissionPtr>& Missions() const { return m_Missions; }

    engine::Ref<engine::SceneObject> m_MissionCardTemplate;
    int m_VisibleLimit = 3;
    int m_Spacing = 110;  ///< UI units between cards
    float m_DarkenScale = 0.5f;
    float m_AnimDelayOffset = 0.08f;  ///< seconds per place down the stack
    bool m_ForceComplete = false;

    engine::Event<> OnCardSlideComplete;

private:
    void _ConfirmSkip();
    void OnSkipConfirmed();
    void SlideFinished() { OnCardSlideComplete(); }
    void DestroyCards();
    MissionCard* CardOf(const Mission& mission) const;

    std::vector<MissionPtr> m_Missions;
    MissionPtr m_SkippingMission;
    bool m_AllowSkip = false;
};

}  // namespace game

/*
 * Describes the prize tables to reflection and decides which jackpot can be drawn.
 * BoxBonusEventCurrent asks the daily event manager, and Rarities::ShouldBeIgnored applies that
 * answer to one category, so no choice is stored and a change of event counts from the next call.
 */
#include "meta/mysterybox/MysteryBoxPrizeDistribution.h"

#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/SpriteAtlas.h"

namespace game {

DESCRIBE_ENUM(MysteryBoxPrizeDistribution::eJackPotType, None, NormalJackpot, DailyEventJackpot);

// quantityAwarded is not listed: it is the result of a draw, not table data.
DESCRIBE_NAMED(MysteryBoxPrizeDistribution::MysteryBoxPrize, void, "MysteryBoxPrizeDistribution.MysteryBoxPrize") {
    FIELD(m_Id);
    FIELD(m_atlas);
    FIELD(m_atlasSprite);
    FIELD(m_rewardModel);
    FIELD(probability);
    FIELD(quantityMin);
    FIELD(quantityMax);
}

DESCRIBE_NAMED(MysteryBoxPrizeDistribution::Rarities, void, "MysteryBoxPrizeDistribution.Rarities") {
    FIELD(m_CategoryColour);
    FIELD(m_Id);
    FIELD(probability);
    FIELD(prizePanelScale);
    FIELD(prizes);
    FIELD(jackpotType);
}

DESCRIBE(MysteryBoxPrizeDistribution, void) {
    FIELD(m_rarities);
}

bool MysteryBoxPrizeDistribution::BoxBonusEventCurrent() {
    const DailyEventManager* events = DailyEventManager::Instance().Get();
    return events && events->currentEvent && events->currentEvent->type == eDailyEventType::MysteryBoxBonus;
}

// Plain categories are never passed over. While the bonus event is current, a NormalJackpot
// category gives true and a DailyEventJackpot one false; otherwise the reverse.
bool MysteryBoxPrizeDistribution::Rarities::ShouldBeIgnored() const {
    if (jackpotType == eJackPotType::None) return false;
    return BoxBonusEventCurrent() ? jackpotType == eJackPotType::NormalJackpot
                                  : jackpotType == eJackPotType::DailyEventJackpot;
}

}  // namespace game

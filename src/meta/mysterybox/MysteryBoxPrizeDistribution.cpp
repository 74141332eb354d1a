#include "meta/mysterybox/MysteryBoxPrizeDistribution.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/SpriteAtlas.h"

namespace game {

DESCRIBE_ENUM(MysteryBoxPrizeDistribution::eJackPotType, None, NormalJackpot, DailyEventJackpot);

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
    // TODO(events): DailyEventManager's currentEvent exists and its type is MysteryBoxBonus.
    return false;
}

bool MysteryBoxPrizeDistribution::Rarities::ShouldBeIgnored() const {
    if (jackpotType == eJackPotType::None) return false;
    return BoxBonusEventCurrent() ? jackpotType == eJackPotType::NormalJackpot
                                  : jackpotType == eJackPotType::DailyEventJackpot;
}

}  // namespace game

/*
 * Fills one row of the reward list from a DataPack: the texts, the value and the icon of the
 * reward's kind. Widget references are tested before use, so a template may leave some unset. The
 * row keeps its own copy of the pack, but the reward inside stays shared with whoever else holds
 * it.
 */
#include "meta/challenges/ChallengeRewardTile.h"

#include "backend/challenges/ChallengeMessages.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "meta/challenges/ChallengeManager.h"

namespace game {

DESCRIBE(ChallengeRewardTile, engine::Component) {
    FIELD(m_ChallengeName);
    FIELD(m_ChallengeSummary);
    FIELD(m_ValueLabel);
    FIELD(m_CoinsIcon);
    FIELD(m_GemsIcon);
    FIELD(m_BoostsIcon);
    FIELD(m_BoardsIcon);
    FIELD(m_ShareButton);
    METHOD(_ShareButtonPressed);
}

void ChallengeRewardTile::Init(const DataPack& data) {
    using RewardType = ChallengeManager::ChallengeRewardType;
    m_DataPack = data;
    if (engine::Label* name = m_ChallengeName.Get()) name->SetText(data.m_ChallengeName);
    if (engine::Label* summary = m_ChallengeSummary.Get()) summary->SetText(data.m_ChallengeSummary);
    const int32_t value = data.m_Reward ? data.m_Reward->m_RewardValue : 0;
    if (engine::Label* label = m_ValueLabel.Get()) label->SetText(std::to_string(value));
    const auto type = engine::EnumFromString<RewardType>(data.m_Reward ? data.m_Reward->m_RewardType.value_or("") : "");
    // For a known kind all four icons are set, so a match shows one and hides the other three. An
    // unknown kind leaves them as the template had them.
    if (type) {
        const auto show = [](const engine::Ref<engine::SceneObject>& icon, bool shown) {
            if (icon) icon->SetActive(shown);
        };
        show(m_GemsIcon, type == RewardType::Gems);
        show(m_CoinsIcon, type == RewardType::Coins);
        show(m_BoardsIcon, type == RewardType::Skateboards);
        show(m_BoostsIcon, type == RewardType::Boosts);
    }
    if (engine::Button* share = m_ShareButton.Get()) share->GetSceneObject().SetActive(false);
}

}  // namespace game

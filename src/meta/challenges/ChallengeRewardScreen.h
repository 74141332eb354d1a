#pragma once
#include <cstdint>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "meta/challenges/ChallengeRewardTile.h"

namespace engine {
class Button;
class Grid;
class SceneObject;
}  // namespace engine

namespace game {

/// After a run, the challenge rewards the player earned: a message box announces them, then the "Reward" panel
/// lists one tile per reward, grants them all at once and shows the totals per kind until the claim button.
class ChallengeRewardScreen final : public SingletonComponent<ChallengeRewardScreen> {
    DESCRIBED(ChallengeRewardScreen);

public:
    static constexpr std::string_view kPanelName = "Reward";

    /// Announces the rewards in the message box; confirming it opens the list.
    static void DisplayRewards(std::vector<ChallengeRewardTile::DataPack> rewards);
    /// The message box's confirmation: shows the panel and builds the list.
    static void RewardsNotificationCallback();

    /// Lists and grants the held rewards, then forgets them.
    void _DisplayRewards();
    void _ClaimButtonPressed();
    void OnDisabled() override;

    const std::vector<ChallengeRewardTile::DataPack>& Rewards() const { return m_Rewards; }

    engine::Ref<engine::Grid> m_RewardsGrid;
    engine::Ref<engine::SceneObject> m_RewardTileTemplate;
    engine::Ref<engine::Button> m_ClaimButton;

private:
    /// The registered screen, else the one on the "Reward" panel.
    static ChallengeRewardScreen* Find();
    void DestroyTiles();

    int32_t m_CoinTotal = 0;
    int32_t m_GemTotal = 0;
    int32_t m_BoardTotal = 0;
    int32_t m_BoostTotal = 0;
    std::vector<ChallengeRewardTile::DataPack> m_Rewards;
};

}  // namespace game

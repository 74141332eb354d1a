#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

namespace TamNetClient::Rumblerun2::Challenge {
class TamnetChallengeReward;
}

/// One row of the challenge reward screen: the challenge's name and summary, the reward's value and the icon of
/// its kind.
class ChallengeRewardTile : public engine::Component {
    DESCRIBED(ChallengeRewardTile);

public:
    /// One earned reward. `m_Reward` is the challenge's own record, so collecting it marks the challenge.
    struct DataPack {
        std::string m_ChallengeName;
        std::string m_ChallengeSummary;
        std::shared_ptr<TamNetClient::Rumblerun2::Challenge::TamnetChallengeReward> m_Reward;
        bool m_WasFriendChallengeReward = false;
    };

    void Init(const DataPack& data);
    /// Sharing is not offered; the button stays hidden.
    void _ShareButtonPressed() {}

    const DataPack& Data() const { return m_DataPack; }

    engine::Ref<engine::Label> m_ChallengeName;
    engine::Ref<engine::Label> m_ChallengeSummary;
    engine::Ref<engine::Label> m_ValueLabel;
    engine::Ref<engine::SceneObject> m_CoinsIcon;
    engine::Ref<engine::SceneObject> m_GemsIcon;
    engine::Ref<engine::SceneObject> m_BoostsIcon;
    engine::Ref<engine::SceneObject> m_BoardsIcon;
    engine::Ref<engine::Button> m_ShareButton;

private:
    DataPack m_DataPack;
};

}  // namespace game

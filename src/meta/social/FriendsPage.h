#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/records/ColourDataRank.h"
#include "meta/social/SocialPageBase.h"

namespace game {

namespace TamNetClient::Leaderboards::Standard {
class LeaderboardEntry;
}
namespace TamNetClient::Rumblerun2::LeaderboardOverride {
class FriendRunCounter;
}

class RunCountLeaderboardTile;

/// The friends page: the player's friends by best score, each with their run counter. A friend who has made 50
/// runs can be collected from for coins, and a friend can be poked once a day.
class FriendsPage final : public SocialPageBase {
    DESCRIBED(FriendsPage);

public:
    using LeaderboardEntry = TamNetClient::Leaderboards::Standard::LeaderboardEntry;
    using FriendRunCounter = TamNetClient::Rumblerun2::LeaderboardOverride::FriendRunCounter;

    static constexpr int32_t kCollectReward = 250;

    void OnConnected() override;
    void _GenerateFriendsLeaderboardContent(const std::vector<std::shared_ptr<LeaderboardEntry>>& scores,
                                            const std::vector<std::shared_ptr<FriendRunCounter>>& runCounts);
    /// Pokes the friend of `friendRunCounter`; the button that was tapped goes away.
    void OnPoke(const std::shared_ptr<FriendRunCounter>& friendRunCounter);
    /// Collects the friend's run reward once the backend has reset their counter.
    void OnCollect(const std::shared_ptr<FriendRunCounter>& friendRunCounter);

    ColourData m_RowColour{engine::Color::kWhite, engine::Color(0.77f, 0.77f, 0.77f, 1)};
    ColourData m_MeRowColour{engine::Color::kWhite, engine::Color(0.33f, 0.41f, 0.8f, 1)};
    float m_RepositionOffset = 0;
};

}  // namespace game

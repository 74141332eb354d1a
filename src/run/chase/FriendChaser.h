#pragma once
#include <cstdint>
#include <memory>
#include <stack>

#include "backend/leaderboards/LeaderboardMessages.h"
#include "engine/scene/Event.h"

namespace game {

namespace TamNetClient::Rumblerun2::FriendChase {
class FriendChaseScore;
class GetFriendChaseStreamResponse;
}  // namespace TamNetClient::Rumblerun2::FriendChase

/// Chases the friends whose best value lies just ahead of the player's in this run: the nearest on top of a
/// stack, more fetched from the backend when it runs empty. The HUD follows it through three events. Held by
/// shared pointer: a reply may arrive after the HUD has replaced it.
class FriendChaser : public std::enable_shared_from_this<FriendChaser> {
public:
    using FriendChaseScore = TamNetClient::Rumblerun2::FriendChase::FriendChaseScore;
    using LeaderboardType = TamNetClient::Rumblerun2::Leaderboard::LeaderboardType;
    using PassedFriendDelegate = engine::Event<std::shared_ptr<FriendChaseScore>>;
    using ShouldShowFriendChaseDelegate = engine::Event<std::shared_ptr<FriendChaseScore>>;
    using ShouldHideFriendChaseDelegate = engine::Event<>;

    static constexpr int32_t SCORE_MAXIMUM_TRAIL = 999999999;
    /// Friends asked for per request.
    static constexpr int32_t kFriendBuffer = 10;

    virtual ~FriendChaser() = default;

    /// Each frame with the run's score, coins and metres.
    void UpdateProgress(int32_t score, int32_t coins, int32_t distance);
    /// The friend on top while the chase shows, else none.
    std::shared_ptr<FriendChaseScore> DisplayableFriendChase() const;
    /// How far the friend on top is ahead while the chase shows, else 0.
    int64_t DisplayableScoreDifference() const;
    std::shared_ptr<FriendChaseScore> LastFriendBeaten() const { return m_LastBeaten; }
    bool IsDisabled() const { return m_FriendChaserDisabled; }

    PassedFriendDelegate OnPassedFriend;
    ShouldShowFriendChaseDelegate OnShouldShowFriendChase;
    ShouldHideFriendChaseDelegate OnShouldHideFriendChase;

protected:
    virtual void _FetchNextFriends(int32_t currentValue);
    /// The next friends, or none when the fetch failed.
    virtual void _OnGetFriendChaseStreamComplete(
        const std::shared_ptr<TamNetClient::Rumblerun2::FriendChase::GetFriendChaseStreamResponse>& reply);

    std::stack<std::shared_ptr<FriendChaseScore>> m_FriendChaseScores;
    bool m_IsFetchInProgress = false;
    bool m_FriendChaserDisabled = false;
    int32_t m_CurrentValue = 0;
    LeaderboardType m_LeaderboardType = LeaderboardType::BestScore;
    bool m_CurrentlyDisplayingFriendChase = false;
    int32_t m_ScoreMaximumTrail = SCORE_MAXIMUM_TRAIL;
    std::shared_ptr<FriendChaseScore> m_LastBeaten;
};

}  // namespace game

/*
 * Puts one known challenger in front of the chase that FriendChaser runs. The base class calls
 * _FetchNextFriends whenever its stack is empty; this override supplies the challenger locally
 * until that score is reached, then hands over to the backend fetch.
 */
#include "run/chase/FriendChallengeChaser.h"

#include <limits>

#include "backend/account/AccountMessages.h"
#include "backend/friends/FriendMessages.h"
#include "engine/reflect/Enum.h"

namespace game {

FriendChallengeChaser::FriendChallengeChaser(
    const TamNetClient::Rumblerun2::FriendChallenge::FriendChallenge& challenge) {
    if (challenge.Challenger) {
        m_FriendChallengeDisplayName = challenge.Challenger->DisplayName.value_or("");
        m_FriendChallengeImageUrl = challenge.Challenger->ImageUrl.value_or("");
    }
    m_FriendChallengeScore = challenge.Result;
    // An unknown or missing leaderboard type leaves the base default, BestScore.
    if (auto type = engine::EnumFromString<LeaderboardType>(challenge.LeaderboardType.value_or(""))) {
        m_LeaderboardType = *type;
    }
    // With the widest window a challenger at 5000 shows even at value 0, since 5000 - 2147483647
    // is below 0.
    m_ScoreMaximumTrail = std::numeric_limits<int32_t>::max();
}

void FriendChallengeChaser::_FetchNextFriends(int32_t currentValue) {
    if (m_FriendChaserDisabled) return;
    if (currentValue < m_FriendChallengeScore) {
        auto challenger = std::make_shared<FriendChaseScore>();
        challenger->Score = m_FriendChallengeScore;
        challenger->DisplayName = m_FriendChallengeDisplayName;
        challenger->ImageUrl = m_FriendChallengeImageUrl;
        m_FriendChaseScores.push(std::move(challenger));
        return;
    }
    // Reached once the challenge score is met or beaten; the window then returns to its normal
    // width for fetched friends.
    FriendChaser::_FetchNextFriends(currentValue);
    m_ScoreMaximumTrail = SCORE_MAXIMUM_TRAIL;
}

}  // namespace game

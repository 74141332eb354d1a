#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/challenges/ChallengeMessages.h"
#include "backend/leaderboards/LeaderboardMessages.h"

namespace game {

/// The game's leaderboard service: the friends' board, the weekly ranked board, the friends' run counters, the
/// rank brackets of the score board, and backend boards merged with the platform's board of the same kind.
class LeaderboardHelper {
public:
    using LeaderboardType = TamNetClient::Rumblerun2::Leaderboard::LeaderboardType;
    using LeaderboardEntry = TamNetClient::Leaderboards::Standard::LeaderboardEntry;
    using LeaderboardRank = TamNetClient::Leaderboards::Ranked::LeaderboardRank;
    using WeeklyRankedLeaderboardResponse =
        TamNetClient::Rumblerun2::LeaderboardOverride::WeeklyRankedLeaderboardResponse;
    using FriendRunCounter = TamNetClient::Rumblerun2::LeaderboardOverride::FriendRunCounter;
    using Entries = std::vector<std::shared_ptr<LeaderboardEntry>>;
    using Ranks = std::vector<std::shared_ptr<LeaderboardRank>>;

    enum class LeaderboardScope { Friends = 0, Global = 1, Regional = 2 };

    /// Receives a merged board.
    using LeaderboardContentGenerationDelegate = std::function<void(const Entries& Entries, LeaderboardType type)>;
    /// Each gets none when the board could not be had.
    using EntriesCallback = std::function<void(const std::optional<Entries>& entries)>;
    using WeeklyCallback = std::function<void(const std::shared_ptr<WeeklyRankedLeaderboardResponse>& board)>;
    using RunCountsCallback =
        std::function<void(const std::optional<std::vector<std::shared_ptr<FriendRunCounter>>>& counters)>;

    using GetChallengeLeaderboardResponse =
        TamNetClient::Rumblerun2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse;
    /// Receives one challenge's board (none unless the reply is one) and the error, if any.
    using ChallengeLeaderboardDelegate =
        std::function<void(const std::shared_ptr<GetChallengeLeaderboardResponse>& results,
                           const std::shared_ptr<TamNetClient::TamNetError>& error)>;

    /// Runs a friend must make before the player can collect from them.
    static constexpr int32_t MaxRunCount = 50;

    /// Starts the backend request and the platform query of one board; the callback runs once both have ended.
    static void AggregateLeaderboardsForType(LeaderboardScope leaderboardScope, LeaderboardType leaderboardType,
                                             LeaderboardContentGenerationDelegate generateLeaderboardContent,
                                             int32_t friendBufferSize);
    /// The friends' "BestScore" board, highest first when `descending`.
    static void GetFriendsLeaderboard(bool descending, const EntriesCallback& callback);
    /// The weekly ranked "BestScore" board; when `descending`, brackets by index, lowest first, and their entries
    /// highest first.
    static void GetRankedLeaderboard(bool descending, const WeeklyCallback& callback);
    static void GetFriendsRunCounts(const RunCountsCallback& callback);
    /// One event challenge's board, `bufferSize` rows. Sent with the default options, so a failed exchange
    /// never calls back.
    static void GetLeaderboardForChallenge(int32_t challengeID, const ChallengeLeaderboardDelegate& callback,
                                           int32_t bufferSize);
    /// Refreshes the rank brackets and the player's server score.
    static void RequestServerRanksList();

    static bool IsNewRank(int32_t score);
    /// Points to the next bracket, or -1 without brackets or in the top one.
    static int32_t GetScoreToNextRank(int32_t score);
    static std::string GetRankName(int32_t score) { return {}; }

    /// Stable, in place, highest `Score` first; none elements go last.
    static Entries& DescendingBubbleSortByResultValue(Entries& entries);
    /// Stable, in place, lowest `RankIndex` first; none elements go last.
    static Ranks& DescendingBubbleSortByRankID(Ranks& data);

    /// The bracket of a score: the highest index whose bound is strictly below it; -1 for none.
    static int32_t _GetRankIndex(int32_t score);

    /// The brackets and server score as last received.
    static const std::optional<std::vector<int32_t>>& RankBracketsAscending();
    static int32_t PrevServerScore();
};

}  // namespace game

#pragma once
#include "backend/account/AccountMessages.h"

namespace game::TamNetClient {

namespace Rumblerun2::Leaderboard {

/// The boards; a value's name is the board key sent to the backend.
enum class LeaderboardType { BestCoins, BestScore, BestDistance };

}  // namespace Rumblerun2::Leaderboard

namespace Leaderboards::Standard {

/// One row of a board.
class LeaderboardEntry : public TamNetObject {
    DESCRIBED(LeaderboardEntry);

public:
    WireRef<UserAccount::Common::BasicSocialUserInformation> User;  ///< may be none
    int32_t Score = 0;
    bool IsMe = false;
    /// The row's picture, filled by the platform merge; client-only.
    std::shared_ptr<engine::Resource> Image;
};

/// Asks for a board.
class GetLeaderboard : public TamNetRequest {
    DESCRIBED(GetLeaderboard);

public:
    WireString LeaderboardKey;
    int32_t UserBuffer = 0;
    bool Ascending = false;
};

/// A board's rows in the backend's order.
class GetLeaderboardResponse : public TamNetResponse {
    DESCRIBED(GetLeaderboardResponse);

public:
    WireArray<WireRef<LeaderboardEntry>> Entries;
    int32_t PersonalPositionEstimate = 0;
};

/// Submits a run's value to a board.
class SubmitScore : public TamNetRequest {
    DESCRIBED(SubmitScore);

public:
    int32_t Score = 0;
    WireString LeaderboardKey;
    bool Ascending = false;
};

}  // namespace Leaderboards::Standard

namespace Leaderboards::Friend {

class GetFriendLeaderboard : public Standard::GetLeaderboard {
    DESCRIBED(GetFriendLeaderboard);
};

}  // namespace Leaderboards::Friend

namespace Leaderboards::Ranked {

/// One bracket of the ranked board.
class LeaderboardRank : public TamNetObject {
    DESCRIBED(LeaderboardRank);

public:
    WireArray<WireRef<Standard::LeaderboardEntry>> Entries;
    int32_t RankIndex = 0;
    int32_t RankBoundary = 0;
};

class GetRankedLeaderboard : public Standard::GetLeaderboard {
    DESCRIBED(GetRankedLeaderboard);
};

/// A ranked board by brackets.
class GetRankedLeaderboardResponse : public TamNetResponse {
    DESCRIBED(GetRankedLeaderboardResponse);

public:
    WireArray<WireRef<LeaderboardRank>> Ranks;
};

/// Asks for a board's rank brackets.
class GetRanksList : public TamNetRequest {
    DESCRIBED(GetRanksList);

public:
    WireString LeaderboardKey;
};

/// The lower score bounds of the ranks, ascending, and the player's own score.
class GetRanksListResponse : public TamNetResponse {
    DESCRIBED(GetRanksListResponse);

public:
    WireArray<int32_t> Ranks;
    int32_t OwnScore = 0;
};

/// The ranked board is not ready yet.
class RankedLeaderboardNotReady : public TamNetError {
    DESCRIBED(RankedLeaderboardNotReady);
};

}  // namespace Leaderboards::Ranked

namespace Rumblerun2::LeaderboardOverride {

/// A row with a medal ("Platinum", "Gold", "Silver", "Bronze").
class DecoratedLeaderboardEntry : public Leaderboards::Standard::LeaderboardEntry {
    DESCRIBED(DecoratedLeaderboardEntry);

public:
    WireString MedalType;
};

/// Runs a friend has made since the player last collected from them.
class FriendRunCounter : public TamNetObject {
    DESCRIBED(FriendRunCounter);

public:
    WireRef<UserAccount::Common::BasicSocialUserInformation> User;
    int32_t Count = 0;
};

class GetFriendLeaderboard : public Leaderboards::Friend::GetFriendLeaderboard {
    DESCRIBED(GetFriendLeaderboard);
};

class GetRankedLeaderboard : public Leaderboards::Ranked::GetRankedLeaderboard {
    DESCRIBED(GetRankedLeaderboard);
};

/// The weekly ranked board of top runs.
class WeeklyRankedLeaderboardResponse : public Leaderboards::Ranked::GetRankedLeaderboardResponse {
    DESCRIBED(WeeklyRankedLeaderboardResponse);

public:
    int32_t WeekNumber = 0;
    int64_t CurrentWeekEndTime = 0;  ///< epoch milliseconds
};

class GetRanksList : public Leaderboards::Ranked::GetRanksList {
    DESCRIBED(GetRanksList);
};

class SubmitScore : public Leaderboards::Standard::SubmitScore {
    DESCRIBED(SubmitScore);
};

/// Asks for the friends' run counters.
class GetFriendRaceCounts : public TamNetRequest {
    DESCRIBED(GetFriendRaceCounts);
};

/// The friends' run counters.
class GetFriendRaceCountsResponse : public TamNetResponse {
    DESCRIBED(GetFriendRaceCountsResponse);

public:
    WireArray<WireRef<FriendRunCounter>> FriendCounters;
};

/// Collects friends' run counters; the reply is not read.
class CollectFriendRaceCount : public TamNetRequest {
    DESCRIBED(CollectFriendRaceCount);

public:
    WireArray<WireString> Identifiers;
};

/// Asks for the player's result of the previous week.
class GetLastWeeksLeaderboardRank : public TamNetRequest {
    DESCRIBED(GetLastWeeksLeaderboardRank);
};

/// Last week's bracket (1 Platinum to 4 Bronze), week and score.
class GetLastWeeksLeaderboardRankResponse : public TamNetResponse {
    DESCRIBED(GetLastWeeksLeaderboardRankResponse);

public:
    int32_t Rank = 0;
    int32_t WeekNumber = 0;
    int32_t OldScore = 0;
};

}  // namespace Rumblerun2::LeaderboardOverride

}  // namespace game::TamNetClient

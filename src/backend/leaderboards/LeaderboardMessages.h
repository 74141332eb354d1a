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
    TAMNET_WIRE("TamNetClient.Leaderboards.Standard.LeaderboardEntry")
public:
    void VisitFields(WireFields& fields) override;

    WireRef<UserAccount::Common::BasicSocialUserInformation> User;  ///< may be none
    int32_t Score = 0;
    bool IsMe = false;
    /// The row's picture, filled by the platform merge; client-only.
    std::shared_ptr<engine::Resource> Image;
};

/// Asks for a board.
class GetLeaderboard : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Leaderboards.Standard.GetLeaderboard")
public:
    void VisitFields(WireFields& fields) override;

    WireString LeaderboardKey;
    int32_t UserBuffer = 0;
    bool Ascending = false;
};

/// A board's rows in the backend's order.
class GetLeaderboardResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.Leaderboards.Standard.GetLeaderboardResponse")
public:
    void VisitFields(WireFields& fields) override;

    WireArray<WireRef<LeaderboardEntry>> Entries;
    int32_t PersonalPositionEstimate = 0;
};

/// Submits a run's value to a board.
class SubmitScore : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Leaderboards.Standard.SubmitScore")
public:
    void VisitFields(WireFields& fields) override;

    int32_t Score = 0;
    WireString LeaderboardKey;
    bool Ascending = false;
};

}  // namespace Leaderboards::Standard

namespace Leaderboards::Friend {

class GetFriendLeaderboard : public Standard::GetLeaderboard {
    TAMNET_WIRE("TamNetClient.Leaderboards.Friend.GetFriendLeaderboard")
};

}  // namespace Leaderboards::Friend

namespace Leaderboards::Ranked {

/// One bracket of the ranked board.
class LeaderboardRank : public TamNetObject {
    TAMNET_WIRE("TamNetClient.Leaderboards.Ranked.LeaderboardRank")
public:
    void VisitFields(WireFields& fields) override;

    WireArray<WireRef<Standard::LeaderboardEntry>> Entries;
    int32_t RankIndex = 0;
    int32_t RankBoundary = 0;
};

class GetRankedLeaderboard : public Standard::GetLeaderboard {
    TAMNET_WIRE("TamNetClient.Leaderboards.Ranked.GetRankedLeaderboard")
};

/// A ranked board by brackets.
class GetRankedLeaderboardResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.Leaderboards.Ranked.GetRankedLeaderboardResponse")
public:
    void VisitFields(WireFields& fields) override;

    WireArray<WireRef<LeaderboardRank>> Ranks;
};

/// Asks for a board's rank brackets.
class GetRanksList : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Leaderboards.Ranked.GetRanksList")
public:
    void VisitFields(WireFields& fields) override;

    WireString LeaderboardKey;
};

/// The lower score bounds of the ranks, ascending, and the player's own score.
class GetRanksListResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.Leaderboards.Ranked.GetRanksListResponse")
public:
    void VisitFields(WireFields& fields) override;

    WireArray<int32_t> Ranks;
    int32_t OwnScore = 0;
};

/// The ranked board is not ready yet.
class RankedLeaderboardNotReady : public TamNetError {
    TAMNET_WIRE("TamNetClient.Leaderboards.Ranked.RankedLeaderboardNotReady")
};

}  // namespace Leaderboards::Ranked

namespace Rumblerun2::LeaderboardOverride {

/// A row with a medal ("Platinum", "Gold", "Silver", "Bronze").
class DecoratedLeaderboardEntry : public Leaderboards::Standard::LeaderboardEntry {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.DecoratedLeaderboardEntry")
public:
    void VisitFields(WireFields& fields) override;

    WireString MedalType;
};

/// Runs a friend has made since the player last collected from them.
class FriendRunCounter : public TamNetObject {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.FriendRunCounter")
public:
    void VisitFields(WireFields& fields) override;

    WireRef<UserAccount::Common::BasicSocialUserInformation> User;
    int32_t Count = 0;
};

class GetFriendLeaderboard : public Leaderboards::Friend::GetFriendLeaderboard {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.GetFriendLeaderboard")
};

class GetRankedLeaderboard : public Leaderboards::Ranked::GetRankedLeaderboard {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.GetRankedLeaderboard")
};

/// The weekly ranked board of top runs.
class WeeklyRankedLeaderboardResponse : public Leaderboards::Ranked::GetRankedLeaderboardResponse {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.WeeklyRankedLeaderboardResponse")
public:
    void VisitFields(WireFields& fields) override;

    int32_t WeekNumber = 0;
    int64_t CurrentWeekEndTime = 0;  ///< epoch milliseconds
};

class GetRanksList : public Leaderboards::Ranked::GetRanksList {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.GetRanksList")
};

class SubmitScore : public Leaderboards::Standard::SubmitScore {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.SubmitScore")
};

/// Asks for the friends' run counters.
class GetFriendRaceCounts : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.GetFriendRaceCounts")
};

/// The friends' run counters.
class GetFriendRaceCountsResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.GetFriendRaceCountsResponse")
public:
    void VisitFields(WireFields& fields) override;

    WireArray<WireRef<FriendRunCounter>> FriendCounters;
};

/// Collects friends' run counters; the reply is not read.
class CollectFriendRaceCount : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.CollectFriendRaceCount")
public:
    void VisitFields(WireFields& fields) override;

    WireArray<WireString> Identifiers;
};

/// Asks for the player's result of the previous week.
class GetLastWeeksLeaderboardRank : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.GetLastWeeksLeaderboardRank")
};

/// Last week's bracket (1 Platinum to 4 Bronze), week and score.
class GetLastWeeksLeaderboardRankResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.Rumblerun2.LeaderboardOverride.GetLastWeeksLeaderboardRankResponse")
public:
    void VisitFields(WireFields& fields) override;

    int32_t Rank = 0;
    int32_t WeekNumber = 0;
    int32_t OldScore = 0;
};

}  // namespace Rumblerun2::LeaderboardOverride

}  // namespace game::TamNetClient

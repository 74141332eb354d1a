/*
 * Describes the leaderboard messages to the reflection layer: each block names a type, its base
 * and the fields that the type itself adds. There is no logic here, and the members with their
 * defaults are declared in the header. The two lists are kept in step by hand, so a new member
 * that should be part of a message needs a FIELD line here too. Types with an empty body add no
 * fields and differ from their base only by type.
 */
#include "backend/leaderboards/LeaderboardMessages.h"

#include "engine/reflect/Enum.h"

namespace game::TamNetClient {

namespace Rumblerun2::Leaderboard {

// These names double as board keys, so renaming a value also changes the key: BestScore stands for
// the board "BestScore".
DESCRIBE_ENUM(LeaderboardType, BestCoins, BestScore, BestDistance);

}  // namespace Rumblerun2::Leaderboard

namespace Leaderboards::Standard {

// Image has no line here because it is filled on the client and is not part of the message.
DESCRIBE(TamNetClient::Leaderboards::Standard::LeaderboardEntry, TamNetObject) {
    FIELD(User);
    FIELD(Score);
    FIELD(IsMe);
}

DESCRIBE(TamNetClient::Leaderboards::Standard::GetLeaderboard, TamNetRequest) {
    FIELD(LeaderboardKey);
    FIELD(UserBuffer);
    FIELD(Ascending);
}

DESCRIBE(TamNetClient::Leaderboards::Standard::GetLeaderboardResponse, TamNetResponse) {
    FIELD(Entries);
    FIELD(PersonalPositionEstimate);
}

DESCRIBE(TamNetClient::Leaderboards::Standard::SubmitScore, TamNetRequest) {
    FIELD(Score);
    FIELD(LeaderboardKey);
    FIELD(Ascending);
}

}  // namespace Leaderboards::Standard

namespace Leaderboards::Ranked {

DESCRIBE(TamNetClient::Leaderboards::Ranked::LeaderboardRank, TamNetObject) {
    FIELD(Entries);
    FIELD(RankIndex);
    FIELD(RankBoundary);
}

// The key, buffer and order fields are described on Standard::GetLeaderboard, the base named here.
DESCRIBE(TamNetClient::Leaderboards::Ranked::GetRankedLeaderboard, Standard::GetLeaderboard) {}

DESCRIBE(TamNetClient::Leaderboards::Ranked::GetRankedLeaderboardResponse, TamNetResponse) {
    FIELD(Ranks);
}

DESCRIBE(TamNetClient::Leaderboards::Ranked::GetRanksList, TamNetRequest) {
    FIELD(LeaderboardKey);
}

// Ranks holds plain score bounds here, while the field of the same name in
// GetRankedLeaderboardResponse holds whole brackets with their entries.
DESCRIBE(TamNetClient::Leaderboards::Ranked::GetRanksListResponse, TamNetResponse) {
    FIELD(Ranks);
    FIELD(OwnScore);
}

DESCRIBE(TamNetClient::Leaderboards::Ranked::RankedLeaderboardNotReady, TamNetError) {}

}  // namespace Leaderboards::Ranked

namespace Rumblerun2::LeaderboardOverride {

// LeaderboardTile finds the medal by casting a row to this type, so a row built as the plain base
// type shows none.
DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::DecoratedLeaderboardEntry,
         Leaderboards::Standard::LeaderboardEntry) {
    FIELD(MedalType);
}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::FriendRunCounter, TamNetObject) {
    FIELD(User);
    FIELD(Count);
}

// The base is described at the end of the file; its class is already complete through the header.
DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::GetFriendLeaderboard,
         Leaderboards::Friend::GetFriendLeaderboard) {}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::GetRankedLeaderboard,
         Leaderboards::Ranked::GetRankedLeaderboard) {}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::WeeklyRankedLeaderboardResponse,
         Leaderboards::Ranked::GetRankedLeaderboardResponse) {
    FIELD(WeekNumber);
    FIELD(CurrentWeekEndTime);
}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::GetRanksList, Leaderboards::Ranked::GetRanksList) {}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::SubmitScore, Leaderboards::Standard::SubmitScore) {}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::GetFriendRaceCounts, TamNetRequest) {}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::GetFriendRaceCountsResponse, TamNetResponse) {
    FIELD(FriendCounters);
}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::CollectFriendRaceCount, TamNetRequest) {
    FIELD(Identifiers);
}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::GetLastWeeksLeaderboardRank, TamNetRequest) {}

DESCRIBE(TamNetClient::Rumblerun2::LeaderboardOverride::GetLastWeeksLeaderboardRankResponse, TamNetResponse) {
    FIELD(Rank);
    FIELD(WeekNumber);
    FIELD(OldScore);
}

}  // namespace Rumblerun2::LeaderboardOverride

namespace Leaderboards::Friend {

DESCRIBE(TamNetClient::Leaderboards::Friend::GetFriendLeaderboard, Standard::GetLeaderboard) {}

}  // namespace Leaderboards::Friend

}  // namespace game::TamNetClient

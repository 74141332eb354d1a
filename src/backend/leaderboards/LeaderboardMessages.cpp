#include "backend/leaderboards/LeaderboardMessages.h"

#include "engine/reflect/Enum.h"

namespace game::TamNetClient {

namespace Rumblerun2::Leaderboard {

DESCRIBE_ENUM(LeaderboardType, BestCoins, BestScore, BestDistance);

}  // namespace Rumblerun2::Leaderboard

namespace Leaderboards::Standard {

void LeaderboardEntry::VisitFields(WireFields& fields) {
    fields.Field("User", User);
    fields.Field("Score", Score);
    fields.Field("IsMe", IsMe);
}

void GetLeaderboard::VisitFields(WireFields& fields) {
    fields.Field("LeaderboardKey", LeaderboardKey);
    fields.Field("UserBuffer", UserBuffer);
    fields.Field("Ascending", Ascending);
}

void GetLeaderboardResponse::VisitFields(WireFields& fields) {
    fields.Field("Entries", Entries);
    fields.Field("PersonalPositionEstimate", PersonalPositionEstimate);
}

void SubmitScore::VisitFields(WireFields& fields) {
    fields.Field("Score", Score);
    fields.Field("LeaderboardKey", LeaderboardKey);
    fields.Field("Ascending", Ascending);
}

}  // namespace Leaderboards::Standard

namespace Leaderboards::Ranked {

void LeaderboardRank::VisitFields(WireFields& fields) {
    fields.Field("Entries", Entries);
    fields.Field("RankIndex", RankIndex);
    fields.Field("RankBoundary", RankBoundary);
}

void GetRankedLeaderboardResponse::VisitFields(WireFields& fields) {
    fields.Field("Ranks", Ranks);
}

void GetRanksList::VisitFields(WireFields& fields) {
    fields.Field("LeaderboardKey", LeaderboardKey);
}

void GetRanksListResponse::VisitFields(WireFields& fields) {
    fields.Field("Ranks", Ranks);
    fields.Field("OwnScore", OwnScore);
}

}  // namespace Leaderboards::Ranked

namespace Rumblerun2::LeaderboardOverride {

void DecoratedLeaderboardEntry::VisitFields(WireFields& fields) {
    LeaderboardEntry::VisitFields(fields);
    fields.Field("MedalType", MedalType);
}

void FriendRunCounter::VisitFields(WireFields& fields) {
    fields.Field("User", User);
    fields.Field("Count", Count);
}

void WeeklyRankedLeaderboardResponse::VisitFields(WireFields& fields) {
    GetRankedLeaderboardResponse::VisitFields(fields);
    fields.Field("WeekNumber", WeekNumber);
    fields.Field("CurrentWeekEndTime", CurrentWeekEndTime);
}

void GetFriendRaceCountsResponse::VisitFields(WireFields& fields) {
    fields.Field("FriendCounters", FriendCounters);
}

void CollectFriendRaceCount::VisitFields(WireFields& fields) {
    fields.Field("Identifiers", Identifiers);
}

void GetLastWeeksLeaderboardRankResponse::VisitFields(WireFields& fields) {
    fields.Field("Rank", Rank);
    fields.Field("WeekNumber", WeekNumber);
    fields.Field("OldScore", OldScore);
}

}  // namespace Rumblerun2::LeaderboardOverride

}  // namespace game::TamNetClient

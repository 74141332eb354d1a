#include "backend/friends/FriendMessages.h"

#include "engine/reflect/Enum.h"

namespace game::TamNetClient {

namespace Rumblerun2::FriendChallenge {

DESCRIBE_ENUM(ChallengeState, Waiting, Attempted, ChallengerWon, ChallengerLost, Acknowledged);

void FriendChallenge::VisitFields(WireFields& fields) {
    fields.Field("ChallengeId", ChallengeId);
    fields.Field("Challenger", Challenger);
    fields.Field("Challengee", Challengee);
    fields.Field("LeaderboardType", LeaderboardType);
    fields.Field("Result", Result);
    fields.Field("State", State);
}

void GetFriendChallengesResponse::VisitFields(WireFields& fields) {
    fields.Field("FriendChallenges", FriendChallenges);
}

ProposeFriendChallenge::ProposeFriendChallenge(Rumblerun2::Leaderboard::LeaderboardType leaderboardType, int32_t result,
                                               std::string targetIdentifier)
    : LeaderboardType(engine::EnumToString(leaderboardType)),
      Result(result),
      TargetIdentifier(std::move(targetIdentifier)) {}

void ProposeFriendChallenge::VisitFields(WireFields& fields) {
    fields.Field("LeaderboardType", LeaderboardType);
    fields.Field("Result", Result);
    fields.Field("TargetIdentifier", TargetIdentifier);
}

void AttemptFriendChallenge::VisitFields(WireFields& fields) {
    fields.Field("ChallengeId", ChallengeId);
}

void CompleteFriendChallenge::VisitFields(WireFields& fields) {
    fields.Field("ChallengeId", ChallengeId);
    fields.Field("Result", Result);
}

void AcknowledgeCompletedFriendChallenge::VisitFields(WireFields& fields) {
    fields.Field("ChallengeId", ChallengeId);
}

}  // namespace Rumblerun2::FriendChallenge

namespace Rumblerun2::FriendChase {

void FriendChaseScore::VisitFields(WireFields& fields) {
    fields.Field("Score", Score);
    fields.Field("DisplayName", DisplayName);
    fields.Field("ImageUrl", ImageUrl);
}

void GetFriendChaseStream::VisitFields(WireFields& fields) {
    fields.Field("Score", Score);
    fields.Field("FriendBuffer", FriendBuffer);
}

void GetFriendChaseStreamResponse::VisitFields(WireFields& fields) {
    fields.Field("FriendChaseScores", FriendChaseScores);
}

}  // namespace Rumblerun2::FriendChase

namespace Rumblerun2::FriendInteraction {

void PokeFriend::VisitFields(WireFields& fields) {
    fields.Field("Identifier", Identifier);
}

}  // namespace Rumblerun2::FriendInteraction

namespace Rumblerun2::GhostHack {

void RetrieveGhostHack::VisitFields(WireFields& fields) {
    fields.Field("TrackIdentifier", TrackIdentifier);
}

void RetrieveGhostHackResponse::VisitFields(WireFields& fields) {
    fields.Field("GhostKeys", GhostKeys);
    fields.Field("FacebookIds", FacebookIds);
}

void SubmitGhostHack::VisitFields(WireFields& fields) {
    fields.Field("TrackIdentifier", TrackIdentifier);
    fields.Field("FacebookId", FacebookId);
    fields.Field("GhostKey", GhostKey);
}

}  // namespace Rumblerun2::GhostHack

}  // namespace game::TamNetClient

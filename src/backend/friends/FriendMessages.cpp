/*
 * Ties the friend messages to their reflected descriptions: challenges, chase scores, pokes and
 * ghost keys. Each DESCRIBE block names a class with its base and lists the members that belong to
 * the message, so a member added in the header needs a FIELD line here as well. Requests derive
 * from TamNetRequest, replies from TamNetResponse, and the objects nested in replies from
 * TamNetObject.
 */
#include "backend/friends/FriendMessages.h"

#include "engine/reflect/Enum.h"

namespace game::TamNetClient {

namespace Rumblerun2::FriendChallenge {

// The names follow the order of the enum in the header; a challenge holds its state as a string,
// not as this type.
DESCRIBE_ENUM(ChallengeState, Waiting, Attempted, ChallengerWon, ChallengerLost, Acknowledged);

DESCRIBE(TamNetClient::Rumblerun2::FriendChallenge::FriendChallenge, TamNetObject) {
    FIELD(ChallengeId);
    FIELD(Challenger);
    FIELD(Challengee);
    FIELD(LeaderboardType);
    FIELD(Result);
    FIELD(State);
}

// The body is empty because the request adds no members of its own.
DESCRIBE(TamNetClient::Rumblerun2::FriendChallenge::GetFriendChallenges, TamNetRequest) {}

DESCRIBE(TamNetClient::Rumblerun2::FriendChallenge::GetFriendChallengesResponse, TamNetResponse) {
    FIELD(FriendChallenges);
}

// The board travels as text, so the enum value is turned into its reflected name here; a
// default-constructed request has to have the name set by hand.
ProposeFriendChallenge::ProposeFriendChallenge(Rumblerun2::Leaderboard::LeaderboardType leaderboardType, int32_t result,
                                               std::string targetIdentifier)
    : LeaderboardType(engine::EnumToString(leaderboardType)),
      Result(result),
      TargetIdentifier(std::move(targetIdentifier)) {}

DESCRIBE(TamNetClient::Rumblerun2::FriendChallenge::ProposeFriendChallenge, TamNetRequest) {
    FIELD(LeaderboardType);
    FIELD(Result);
    FIELD(TargetIdentifier);
}

DESCRIBE(TamNetClient::Rumblerun2::FriendChallenge::AttemptFriendChallenge, TamNetRequest) {
    FIELD(ChallengeId);
}

DESCRIBE(TamNetClient::Rumblerun2::FriendChallenge::CompleteFriendChallenge, TamNetRequest) {
    FIELD(ChallengeId);
    FIELD(Result);
}

DESCRIBE(TamNetClient::Rumblerun2::FriendChallenge::AcknowledgeCompletedFriendChallenge, TamNetRequest) {
    FIELD(ChallengeId);
}

}  // namespace Rumblerun2::FriendChallenge

namespace Rumblerun2::FriendChase {

DESCRIBE(TamNetClient::Rumblerun2::FriendChase::FriendChaseScore, TamNetObject) {
    FIELD(Score);
    FIELD(DisplayName);
    FIELD(ImageUrl);
}

// Both numbers start at 0, so a default-constructed request asks from score 0 with a buffer of 0.
DESCRIBE(TamNetClient::Rumblerun2::FriendChase::GetFriendChaseStream, TamNetRequest) {
    FIELD(Score);
    FIELD(FriendBuffer);
}

DESCRIBE(TamNetClient::Rumblerun2::FriendChase::GetFriendChaseStreamResponse, TamNetResponse) {
    FIELD(FriendChaseScores);
}

}  // namespace Rumblerun2::FriendChase

namespace Rumblerun2::FriendInteraction {

DESCRIBE(TamNetClient::Rumblerun2::FriendInteraction::PokeFriend, TamNetRequest) {
    FIELD(Identifier);
}

}  // namespace Rumblerun2::FriendInteraction

namespace Rumblerun2::GhostHack {

DESCRIBE(TamNetClient::Rumblerun2::GhostHack::RetrieveGhostHack, TamNetRequest) {
    FIELD(TrackIdentifier);
}

DESCRIBE(TamNetClient::Rumblerun2::GhostHack::RetrieveGhostHackResponse, TamNetResponse) {
    FIELD(GhostKeys);
    FIELD(FacebookIds);
}

DESCRIBE(TamNetClient::Rumblerun2::GhostHack::SubmitGhostHack, TamNetRequest) {
    FIELD(TrackIdentifier);
    FIELD(FacebookId);
    FIELD(GhostKey);
}

}  // namespace Rumblerun2::GhostHack

}  // namespace game::TamNetClient

#pragma once
#include "backend/leaderboards/LeaderboardMessages.h"

namespace game::TamNetClient {

namespace Rumblerun2::FriendChallenge {

/// States of a friend challenge; the client carries the name and does not act on it.
enum class ChallengeState { Waiting, Attempted, ChallengerWon, ChallengerLost, Acknowledged };

/// One challenge between two friends.
class FriendChallenge : public TamNetObject {
    DESCRIBED(FriendChallenge);

public:
    int64_t ChallengeId = 0;
    WireRef<UserAccount::Common::BasicSocialUserInformation> Challenger;
    WireRef<UserAccount::Common::BasicSocialUserInformation> Challengee;
    WireString LeaderboardType;  ///< a LeaderboardType name
    int32_t Result = 0;          ///< the challenger's value to beat
    WireString State;            ///< a ChallengeState name
};

/// Asks for the player's friend challenges.
class GetFriendChallenges : public TamNetRequest {
    DESCRIBED(GetFriendChallenges);
};

/// The player's friend challenges.
class GetFriendChallengesResponse : public TamNetResponse {
    DESCRIBED(GetFriendChallengesResponse);

public:
    WireArray<WireRef<FriendChallenge>> FriendChallenges;
};

/// Challenges a friend to beat a result.
class ProposeFriendChallenge : public TamNetRequest {
    DESCRIBED(ProposeFriendChallenge);

public:
    ProposeFriendChallenge() = default;
    ProposeFriendChallenge(Rumblerun2::Leaderboard::LeaderboardType leaderboardType, int32_t result,
                           std::string targetIdentifier);

    WireString LeaderboardType;
    int32_t Result = 0;
    WireString TargetIdentifier;
};

/// The challengee has started an attempt.
class AttemptFriendChallenge : public TamNetRequest {
    DESCRIBED(AttemptFriendChallenge);

public:
    AttemptFriendChallenge() = default;
    explicit AttemptFriendChallenge(int64_t challengeId) : ChallengeId(challengeId) {}

    int64_t ChallengeId = 0;
};

/// The result of an attempt.
class CompleteFriendChallenge : public TamNetRequest {
    DESCRIBED(CompleteFriendChallenge);

public:
    CompleteFriendChallenge() = default;
    CompleteFriendChallenge(int64_t challengeId, int32_t result) : ChallengeId(challengeId), Result(result) {}

    int64_t ChallengeId = 0;
    int32_t Result = 0;
};

/// Acknowledges a finished challenge.
class AcknowledgeCompletedFriendChallenge : public TamNetRequest {
    DESCRIBED(AcknowledgeCompletedFriendChallenge);

public:
    AcknowledgeCompletedFriendChallenge() = default;
    explicit AcknowledgeCompletedFriendChallenge(int64_t challengeId) : ChallengeId(challengeId) {}

    int64_t ChallengeId = 0;
};

}  // namespace Rumblerun2::FriendChallenge

namespace Rumblerun2::FriendChase {

/// One friend's value to chase in a run.
class FriendChaseScore : public TamNetObject {
    DESCRIBED(FriendChaseScore);

public:
    int32_t Score = 0;
    WireString DisplayName;
    WireString ImageUrl;
};

/// Asks for the next friends' values from the player's current one.
class GetFriendChaseStream : public TamNetRequest {
    DESCRIBED(GetFriendChaseStream);

public:
    GetFriendChaseStream() = default;
    GetFriendChaseStream(int32_t score, int32_t friendBuffer) : Score(score), FriendBuffer(friendBuffer) {}

    int32_t Score = 0;
    int32_t FriendBuffer = 0;
};

/// The friends' values.
class GetFriendChaseStreamResponse : public TamNetResponse {
    DESCRIBED(GetFriendChaseStreamResponse);

public:
    WireArray<WireRef<FriendChaseScore>> FriendChaseScores;
};

}  // namespace Rumblerun2::FriendChase

namespace Rumblerun2::FriendInteraction {

/// Pokes a friend.
class PokeFriend : public TamNetRequest {
    DESCRIBED(PokeFriend);

public:
    PokeFriend() = default;
    explicit PokeFriend(std::string identifier) : Identifier(std::move(identifier)) {}

    WireString Identifier;
};

}  // namespace Rumblerun2::FriendInteraction

namespace Rumblerun2::GhostHack {

/// Asks for a track's ghost records; never sent.
class RetrieveGhostHack : public TamNetRequest {
    DESCRIBED(RetrieveGhostHack);

public:
    WireString TrackIdentifier;
};

/// A track's ghost keys and the social ids that go with them.
class RetrieveGhostHackResponse : public TamNetResponse {
    DESCRIBED(RetrieveGhostHackResponse);

public:
    WireArray<WireString> GhostKeys;
    WireArray<WireString> FacebookIds;
};

/// Stores a ghost key for a track; never sent.
class SubmitGhostHack : public TamNetRequest {
    DESCRIBED(SubmitGhostHack);

public:
    WireString TrackIdentifier;
    WireString FacebookId;
    WireString GhostKey;
};

}  // namespace Rumblerun2::GhostHack

}  // namespace game::TamNetClient

#pragma once
#include <cstdint>
#include <string>

#include "run/chase/FriendChaser.h"

namespace game {

namespace TamNetClient::Rumblerun2::FriendChallenge {
class FriendChallenge;
}  // namespace TamNetClient::Rumblerun2::FriendChallenge

/// Chases the friend of an open challenge first, shown whenever still ahead, then the backend's friends.
class FriendChallengeChaser final : public FriendChaser {
public:
    explicit FriendChallengeChaser(const TamNetClient::Rumblerun2::FriendChallenge::FriendChallenge& challenge);

protected:
    void _FetchNextFriends(int32_t currentValue) override;

private:
    int32_t m_FriendChallengeScore = 0;
    std::string m_FriendChallengeDisplayName;
    std::string m_FriendChallengeImageUrl;
};

}  // namespace game

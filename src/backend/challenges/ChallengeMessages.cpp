/*
 * Describes the challenge, daily word and challenge board messages, and reads the dates of event
 * challenges. The dates are held as text and parsed anew at each getter call, so a malformed one
 * surfaces there as an exception.
 */
#include "backend/challenges/ChallengeMessages.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace game::TamNetClient {

namespace Rumblerun2::Challenge {

namespace {

// A null text is parsed as an empty one, which does not match the format and so throws like any
// other mismatch. "2015/06/01 09:30" is accepted; the same text with seconds added throws.
engine::DateTime ParseChallengeDate(const WireString& text) {
    const std::string_view value = text ? std::string_view(*text) : std::string_view();
    std::optional<engine::DateTime> date = engine::DateTime::ParseExact(value, TamnetEventChallenge::DATE_TIME_FORMAT);
    if (!date) throw std::invalid_argument(fmt::format("\"{}\" is not a challenge date", value));
    return *date;
}

}  // namespace

DESCRIBE(TamNetClient::Rumblerun2::Challenge::TamnetChallengeReward, TamNetObject) {
    FIELD(m_RewardType);
    FIELD(m_RewardValue);
    FIELD(m_IsCollected);
}

DESCRIBE(TamNetClient::Rumblerun2::Challenge::TamnetChallengeBasic, TamNetObject) {
    FIELD(m_ChallengeID);
    FIELD(m_GoalType);
    FIELD(m_TargetValue);
    FIELD(m_IsComplete);
    FIELD(m_InSingleRun);
    FIELD(m_Character);
}

DESCRIBE(TamNetClient::Rumblerun2::Challenge::TamnetChallengeDaily, TamnetChallengeBasic) {
    FIELD(m_Reward);
}

// m_CachedThumbnail is left out because it exists on the client only and is not part of the
// record's data.
DESCRIBE(TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge, TamnetChallengeBasic) {
    FIELD(m_StartDate);
    FIELD(m_EndDate);
    FIELD(m_ChallengeName);
    FIELD(m_ChallengeSummary);
    FIELD(m_ImageURL);
    FIELD(m_LeaderboardTop1Reward);
    FIELD(m_LeaderboardTop10Reward);
    FIELD(m_LeaderboardTop100Reward);
    FIELD(m_TargetValueBronze);
    FIELD(m_TargetValueSilver);
    FIELD(m_BronzeReward);
    FIELD(m_SilverReward);
    FIELD(m_GoldReward);
    FIELD(m_IsBronzeComplete);
    FIELD(m_IsSilverComplete);
}

engine::DateTime TamnetEventChallenge::GetStartTime() const {
    // Logged before the parse, so the log holds the text even when the next line throws.
    engine::Log::Info("Testing date: {}", m_StartDate.value_or(""));
    return ParseChallengeDate(m_StartDate);
}

engine::DateTime TamnetEventChallenge::GetEndTime() const {
    return ParseChallengeDate(m_EndDate);
}

DESCRIBE(TamNetClient::Rumblerun2::Challenge::ChallengeResponse, TamNetResponse) {
    // Elements are held as the basic class, so one list can mix basic, daily and event challenges.
    FIELD(m_Challenges);
}

DESCRIBE(TamNetClient::Rumblerun2::Challenge::EventChallengeRequest, TamNetRequest) {}

DESCRIBE(TamNetClient::Rumblerun2::Challenge::DailyChallengeRequest, TamNetRequest) {}

}  // namespace Rumblerun2::Challenge

namespace Rumblerun2::DailyChallenge {

// Shares its short name with the request in the Challenge namespace; the qualified name keeps the
// two apart.
DESCRIBE(TamNetClient::Rumblerun2::DailyChallenge::DailyChallengeRequest, TamNetRequest) {
    FIELD(TimeZoneOffset);
}

DESCRIBE(TamNetClient::Rumblerun2::DailyChallenge::DailyChallengeResponse, TamNetResponse) {
    FIELD(DayOfYear);
    FIELD(DailyWord);
    FIELD(SecondsRemaining);
}

}  // namespace Rumblerun2::DailyChallenge

namespace Rumblerun2::EventChallengeLeaderboards {

// Extends the standard board request, adding just the challenge whose board is meant.
DESCRIBE(TamNetClient::Rumblerun2::EventChallengeLeaderboards::GetChallengeLeaderboard,
         Leaderboards::Standard::GetLeaderboard) {
    FIELD(ChallengeId);
}

DESCRIBE(TamNetClient::Rumblerun2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse,
         Leaderboards::Standard::GetLeaderboardResponse) {
    FIELD(FirstEntryPosition);
}

DESCRIBE(TamNetClient::Rumblerun2::EventChallengeLeaderboards::SubmitChallengeLeaderboardEntry,
         Leaderboards::Standard::SubmitScore) {
    FIELD(ChallengeId);
}

}  // namespace Rumblerun2::EventChallengeLeaderboards

}  // namespace game::TamNetClient

#include "backend/challenges/ChallengeMessages.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace game::TamNetClient {

namespace Rumblerun2::Challenge {

namespace {

engine::DateTime ParseChallengeDate(const WireString& text) {
    const std::string_view value = text ? std::string_view(*text) : std::string_view();
    std::optional<engine::DateTime> date = engine::DateTime::ParseExact(value, TamnetEventChallenge::DATE_TIME_FORMAT);
    if (!date) throw std::invalid_argument(fmt::format("\"{}\" is not a challenge date", value));
    return *date;
}

}  // namespace

void TamnetChallengeReward::VisitFields(WireFields& fields) {
    fields.Field("m_RewardType", m_RewardType);
    fields.Field("m_RewardValue", m_RewardValue);
    fields.Field("m_IsCollected", m_IsCollected);
}

void TamnetChallengeBasic::VisitFields(WireFields& fields) {
    fields.Field("m_ChallengeID", m_ChallengeID);
    fields.Field("m_GoalType", m_GoalType);
    fields.Field("m_TargetValue", m_TargetValue);
    fields.Field("m_IsComplete", m_IsComplete);
    fields.Field("m_InSingleRun", m_InSingleRun);
    fields.Field("m_Character", m_Character);
}

void TamnetChallengeDaily::VisitFields(WireFields& fields) {
    TamnetChallengeBasic::VisitFields(fields);
    fields.Field("m_Reward", m_Reward);
}

void TamnetEventChallenge::VisitFields(WireFields& fields) {
    TamnetChallengeBasic::VisitFields(fields);
    fields.Field("m_StartDate", m_StartDate);
    fields.Field("m_EndDate", m_EndDate);
    fields.Field("m_ChallengeName", m_ChallengeName);
    fields.Field("m_ChallengeSummary", m_ChallengeSummary);
    fields.Field("m_ImageURL", m_ImageURL);
    fields.Field("m_LeaderboardTop1Reward", m_LeaderboardTop1Reward);
    fields.Field("m_LeaderboardTop10Reward", m_LeaderboardTop10Reward);
    fields.Field("m_LeaderboardTop100Reward", m_LeaderboardTop100Reward);
    fields.Field("m_TargetValueBronze", m_TargetValueBronze);
    fields.Field("m_TargetValueSilver", m_TargetValueSilver);
    fields.Field("m_BronzeReward", m_BronzeReward);
    fields.Field("m_SilverReward", m_SilverReward);
    fields.Field("m_GoldReward", m_GoldReward);
    fields.Field("m_IsBronzeComplete", m_IsBronzeComplete);
    fields.Field("m_IsSilverComplete", m_IsSilverComplete);
}

engine::DateTime TamnetEventChallenge::GetStartTime() const {
    engine::Log::Info("Testing date: {}", m_StartDate.value_or(""));
    return ParseChallengeDate(m_StartDate);
}

engine::DateTime TamnetEventChallenge::GetEndTime() const {
    return ParseChallengeDate(m_EndDate);
}

void ChallengeResponse::VisitFields(WireFields& fields) {
    fields.Field("m_Challenges", m_Challenges);
}

}  // namespace Rumblerun2::Challenge

namespace Rumblerun2::DailyChallenge {

void DailyChallengeRequest::VisitFields(WireFields& fields) {
    fields.Field("TimeZoneOffset", TimeZoneOffset);
}

void DailyChallengeResponse::VisitFields(WireFields& fields) {
    fields.Field("DayOfYear", DayOfYear);
    fields.Field("DailyWord", DailyWord);
    fields.Field("SecondsRemaining", SecondsRemaining);
}

}  // namespace Rumblerun2::DailyChallenge

namespace Rumblerun2::EventChallengeLeaderboards {

void GetChallengeLeaderboard::VisitFields(WireFields& fields) {
    GetLeaderboard::VisitFields(fields);
    fields.Field("ChallengeId", ChallengeId);
}

void GetChallengeLeaderboardResponse::VisitFields(WireFields& fields) {
    GetLeaderboardResponse::VisitFields(fields);
    fields.Field("FirstEntryPosition", FirstEntryPosition);
}

void SubmitChallengeLeaderboardEntry::VisitFields(WireFields& fields) {
    SubmitScore::VisitFields(fields);
    fields.Field("ChallengeId", ChallengeId);
}

}  // namespace Rumblerun2::EventChallengeLeaderboards

}  // namespace game::TamNetClient

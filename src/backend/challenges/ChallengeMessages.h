#pragma once
#include "backend/leaderboards/LeaderboardMessages.h"
#include "engine/time/DateTime.h"

namespace game::TamNetClient {

namespace Rumblerun2::Challenge {

/// A reward of a challenge tier; `m_IsCollected` is the client's own progress.
class TamnetChallengeReward : public TamNetObject {
    DESCRIBED(TamnetChallengeReward);

public:
    WireString m_RewardType;  ///< "Gems", "Coins", "Skateboards", "Boosts"
    int32_t m_RewardValue = 0;
    bool m_IsCollected = false;
};

/// A goal to reach, in one run or over several.
class TamnetChallengeBasic : public TamNetObject {
    DESCRIBED(TamnetChallengeBasic);

public:
    int32_t m_ChallengeID = 0;
    WireString m_GoalType;
    int32_t m_TargetValue = 0;
    bool m_IsComplete = false;
    bool m_InSingleRun = false;
    WireString m_Character;
};

/// A daily challenge with its reward.
class TamnetChallengeDaily : public TamnetChallengeBasic {
    DESCRIBED(TamnetChallengeDaily);

public:
    WireRef<TamnetChallengeReward> m_Reward;
};

/// A dated event challenge with bronze, silver and gold tiers and a board of its own.
class TamnetEventChallenge : public TamnetChallengeBasic {
    DESCRIBED(TamnetEventChallenge);

public:
    /// The form of `m_StartDate` and `m_EndDate`, server-corrected UTC.
    static constexpr std::string_view DATE_TIME_FORMAT = "yyyy/MM/dd HH:mm";

    /// `m_StartDate` read in DATE_TIME_FORMAT; std::invalid_argument when it does not match exactly.
    engine::DateTime GetStartTime() const;
    /// `m_EndDate` likewise.
    engine::DateTime GetEndTime() const;

    WireString m_StartDate;
    WireString m_EndDate;
    WireString m_ChallengeName;
    WireString m_ChallengeSummary;  ///< "#" stands for the target of the tier shown
    WireString m_ImageURL;
    WireRef<TamnetChallengeReward> m_LeaderboardTop1Reward;
    WireRef<TamnetChallengeReward> m_LeaderboardTop10Reward;
    WireRef<TamnetChallengeReward> m_LeaderboardTop100Reward;
    int32_t m_TargetValueBronze = 0;
    int32_t m_TargetValueSilver = 0;
    WireRef<TamnetChallengeReward> m_BronzeReward;
    WireRef<TamnetChallengeReward> m_SilverReward;
    WireRef<TamnetChallengeReward> m_GoldReward;
    bool m_IsBronzeComplete = false;
    bool m_IsSilverComplete = false;
    /// The downloaded picture; client-only, owned by the record.
    std::shared_ptr<engine::Resource> m_CachedThumbnail;
};

/// A list of challenges of any of the three kinds; also the form of the stored challenge caches.
class ChallengeResponse : public TamNetResponse {
    DESCRIBED(ChallengeResponse);

public:
    WireArray<WireRef<TamnetChallengeBasic>> m_Challenges;
};

/// Asks for the current event challenges.
class EventChallengeRequest : public TamNetRequest {
    DESCRIBED(EventChallengeRequest);
};

/// Asks for the daily challenges; nothing sends it.
class DailyChallengeRequest : public TamNetRequest {
    DESCRIBED(DailyChallengeRequest);
};

}  // namespace Rumblerun2::Challenge

namespace Rumblerun2::DailyChallenge {

/// Asks for the daily word.
class DailyChallengeRequest : public TamNetRequest {
    DESCRIBED(DailyChallengeRequest);

public:
    int64_t TimeZoneOffset = 0;
};

/// The day's word and how long it lasts.
class DailyChallengeResponse : public TamNetResponse {
    DESCRIBED(DailyChallengeResponse);

public:
    int32_t DayOfYear = 0;
    WireString DailyWord;
    int32_t SecondsRemaining = 0;
};

}  // namespace Rumblerun2::DailyChallenge

namespace Rumblerun2::EventChallengeLeaderboards {

/// Asks for one event challenge's board.
class GetChallengeLeaderboard : public Leaderboards::Standard::GetLeaderboard {
    DESCRIBED(GetChallengeLeaderboard);

public:
    int32_t ChallengeId = 0;
};

/// An event challenge's board.
class GetChallengeLeaderboardResponse : public Leaderboards::Standard::GetLeaderboardResponse {
    DESCRIBED(GetChallengeLeaderboardResponse);

public:
    int32_t FirstEntryPosition = 0;
};

/// Submits a result to an event challenge's board.
class SubmitChallengeLeaderboardEntry : public Leaderboards::Standard::SubmitScore {
    DESCRIBED(SubmitChallengeLeaderboardEntry);

public:
    int32_t ChallengeId = 0;
};

}  // namespace Rumblerun2::EventChallengeLeaderboards

}  // namespace game::TamNetClient

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/time/DateTime.h"
#include "meta/challenges/ChallengeRewardTile.h"

namespace engine {
class Texture;
}

namespace game {

class AuthenticatedTamNetter;
class ChallengeStats;

namespace TamNetClient::Rumblerun2::Challenge {
class TamnetChallengeBasic;
class TamnetChallengeDaily;
class TamnetEventChallenge;
}  // namespace TamNetClient::Rumblerun2::Challenge
namespace TamNetClient::Rumblerun2::FriendChallenge {
class FriendChallenge;
}

/// The challenges the backend sets: dated event challenges with bronze, silver and gold tiers, daily challenges
/// and friend challenges. The lists are cached as JSON in the save store (the daily one starts from a shipped
/// copy), nothing is sent before the backend is first online, and after each run the statistics are checked
/// against the live event challenges: earned tiers go to the reward screen, bests to the challenge boards.
class ChallengeManager final : public SingletonComponent<ChallengeManager> {
    DESCRIBED(ChallengeManager);

public:
    enum class ChallengeGoalType {
        Score = 0,
        Coins = 1,
        Distance = 2,
        Grind = 3,
        Trains = 4,
        Air = 5,
        Boards = 6,
        Powerup = 7,
        Morgwan = 8,
        Pipes = 9,
        Obstacles = 10,
    };
    enum class ChallengeRewardType { Gems = 0, Coins = 1, Skateboards = 2, Boosts = 3 };
    enum class EventReward { Bronze = 0, Silver = 1, Gold = 2 };
    enum class ChallengeType { Daily = 0, Event = 1, Friend = 2 };

    using ChallengePtr = std::shared_ptr<TamNetClient::Rumblerun2::Challenge::TamnetChallengeBasic>;
    using ChallengeList = std::vector<ChallengePtr>;
    using FriendChallengePtr = std::shared_ptr<TamNetClient::Rumblerun2::FriendChallenge::FriendChallenge>;
    using FriendChallengeList = std::vector<FriendChallengePtr>;
    using ChallengesCallback = std::function<void(const ChallengeList&)>;
    using FriendChallengesCallback = std::function<void(const FriendChallengeList&)>;
    using ThumbnailCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

    static constexpr std::string_view kCacheInitialisedKey = "Cache_HasChallengeCacheInitialzed";
    static constexpr std::string_view kEventCacheKey = "Cache_EventChallenges";
    static constexpr std::string_view kDailyCacheKey = "Cache_DailyChallenges";
    static constexpr std::string_view kBestKeyPrefix = "Challenge_Best_";
    static constexpr std::string_view kEventImagePrefix = "EventImages/EventImage_";
    static constexpr std::string_view kFallbackEventImage = "EventImages/EventImage_Trains";

    ChallengeManager();
    ~ChallengeManager() override;

    void OnStarted() override;

    const ChallengeList& EventChallenges() const { return m_EventChallenges; }
    const ChallengeList& DailyChallenges() const { return m_DailyChallenges; }
    const FriendChallengeList& FriendChallenges() const { return m_FriendChallenges; }
    const FriendChallengePtr& ActiveFriendChallenge() const { return m_ActiveFriendChallenge; }
    ChallengeStats* Stats() const { return m_Stats.get(); }
    bool Initialised() const { return m_Initialised; }
    /// The daily challenge on show; kept for the pages that list them.
    int32_t DailyChallengeIndex() const { return m_DailyChallengeIndex; }
    void DailyChallengeIndex(int32_t index) { m_DailyChallengeIndex = index; }

    /// Whether the challenge has begun and not yet ended at `now`; a date that does not read counts as not live.
    static bool IsLive(const TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge& challenge,
                       const engine::DateTime& now);

    /// After a run, once the score page has added its statistics: rewards, boards and the friend challenge.
    void CheckStatsForRewards();
    /// At the start of a run: single-run challenges count from nothing again.
    void ResetSingleRunStats();
    /// Shows the number of ended event challenges, plus `offset`, on the main menu and score page badges.
    void UpdateAlertValue(int32_t offset);
    /// Grants one reward into the wallet or inventory and marks it collected.
    void CollectReward(TamNetClient::Rumblerun2::Challenge::TamnetChallengeReward& reward);
    /// Stores a new personal best and sends it to the challenge's board; `bypass` sends whatever the best.
    void SubmitEntryToChallengeLeaderboard(const TamNetClient::Rumblerun2::Challenge::TamnetChallengeBasic& challenge,
                                           int32_t result, bool bypass);
    /// The counted statistic of the challenge; -1 when nothing is counted.
    int32_t GetStatScoreForChallenge(const TamNetClient::Rumblerun2::Challenge::TamnetChallengeBasic& challenge,
                                     bool daily) const;
    /// The character the challenge asks for, as a `GameController::Character` value; -1 for any.
    int32_t GetChallengeCharacter(const TamNetClient::Rumblerun2::Challenge::TamnetChallengeBasic& challenge) const;
    std::string GetSummary(const TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge& challenge,
                           EventReward tier) const;
    std::string GetSummary(const TamNetClient::Rumblerun2::Challenge::TamnetChallengeDaily& challenge) const;
    std::string GetConditionalEventSummary(const TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge& challenge,
                                           bool includeCharacter) const;
    int32_t GetEventChallengeIndexByID(int32_t id) const;
    ChallengePtr GetEventChallengeByID(int32_t id) const;

    void RequestEventChallenges(ChallengesCallback callback);
    void RequestFriendChallenges(FriendChallengesCallback callback);
    void GetEventChallengeThumbnail(
        std::shared_ptr<TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge> challenge,
        ThumbnailCallback callback);

    void AddUserAsChallenged(int32_t leaderboardType, std::string_view identifier);
    bool HasUserAlreadyBeenChallenged(int32_t leaderboardType, std::string_view identifier) const;

    void SaveChallengeCache();
    void RemoveEventChallenge(const ChallengePtr& challenge);
    void ResubmitLeaderboardEntries();
    void RespondToFacebookLogout();
    void _ResetDailyStats();
    /// Friend challenges start with the run; nothing to send before it.
    void AttemptFriendChallenge(const FriendChallengePtr& challenge) {}
    /// The run to play against a friend's result; set before the run starts.
    void SetActiveFriendChallenge(FriendChallengePtr challenge) { m_ActiveFriendChallenge = std::move(challenge); }

    /// Set by the UI when a run's intro ends; the score page adds statistics only while it is set.
    bool m_CanShowRewards = false;

private:
    static constexpr size_t kLeaderboardKinds = 3;

    engine::Task WaitForNetwork();
    engine::Task LoadThumbnail(std::shared_ptr<TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge> challenge,
                               ThumbnailCallback callback);
    void OnApplicationPaused(bool paused) {}
    std::optional<ChallengeList> LoadCachedResponse(std::string_view key) const;
    void LoadShippedDailyChallenges();
    void CacheChallenges(std::string_view key, const ChallengeList& challenges);
    void _ClearCachedEvents(std::string_view key);
    void MergeEventChallenges(const ChallengeList& received);
    void CheckFriendChallenge(std::vector<ChallengeRewardTile::DataPack>& rewards);
    void CheckEventChallenge(const std::shared_ptr<TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge>& event,
                             std::vector<ChallengeRewardTile::DataPack>& rewards);
    /// The run's value on the goal type's board: score, coins or distance; none for other goal types.
    std::optional<int32_t> RunValueForBoard(std::string_view goalType) const;
    bool Online() const;
    void SetBadge(std::string_view page, int32_t count);

    ChallengeList m_EventChallenges;
    ChallengeList m_DailyChallenges;
    FriendChallengeList m_FriendChallenges;
    FriendChallengePtr m_ActiveFriendChallenge;
    std::unique_ptr<ChallengeStats> m_Stats;
    std::shared_ptr<AuthenticatedTamNetter> m_Tamnet;
    bool m_NeedToResetDailyStats = false;
    bool m_Initialised = false;
    int32_t m_DailyChallengeIndex = 0;
    std::array<std::optional<std::vector<std::string>>, kLeaderboardKinds> m_ChallengedIdentifiers;
    uint64_t m_PauseHandler = 0;
};

}  // namespace game

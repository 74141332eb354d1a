#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// What the player has done toward the challenges: per bucket (the daily challenges, or one event challenge by
/// its id) a sum per statistic key (goal type "_" character, such as "Score_Vrok"). Every run value goes to the
/// daily bucket and to the bucket of each event challenge live at that moment, and the whole store is saved as
/// JSON after each addition. Sums wrap at 32 bits; nothing ever resets the daily bucket on its own.
class ChallengeStats {
public:
    static constexpr std::string_view DAILY_CHALLENGE_ID = "DAILY";
    static constexpr std::string_view CHALLENGE_STATS_PREF_KEY = "ChallengeStatsData";
    /// Written into a new empty store so that the saved text is never empty.
    static constexpr std::string_view kCacheForceKey = "_cacheForce";
    /// What a read gives when nothing is counted.
    static constexpr int32_t kNothingCounted = -1;

    using Bucket = std::vector<std::pair<std::string, int32_t>>;
    using StatsData = std::vector<std::pair<std::string, Bucket>>;

    /// Loads the stored store, or starts (and saves) a new one.
    ChallengeStats();

    /// Adds a run value to the daily bucket and to the bucket of every live event challenge.
    void AddToStats(std::string_view key, int32_t value);
    /// Adds to one bucket and saves.
    void AddToStats(std::string_view bucket, std::string_view key, int32_t value);
    int32_t GetStatsValue(std::string_view bucket, std::string_view key) const;
    /// The sum of the bucket's values whose keys contain `text`; -1 without the bucket or such a key.
    int32_t GetTotalStatValueForKeysContaining(std::string_view bucket, std::string_view text) const;
    /// Drops a bucket in memory; the next addition saves the result.
    void RemoveChallenge(std::string_view bucket);
    void ResetDailyStats() { RemoveChallenge(DAILY_CHALLENGE_ID); }
    /// Removes one key from an event challenge's bucket; with id -1 from the daily bucket and every event bucket.
    void ClearStatsValue(std::string_view key, int32_t challengeId);
    void SaveStats() const;
    void LogStatsForGiggles() const;

    const std::optional<StatsData>& Data() const { return m_StatsData; }

private:
    bool Load();
    std::string ToJson() const;
    const Bucket* FindBucket(std::string_view bucket) const;
    Bucket* FindBucket(std::string_view bucket);
    void EraseKey(std::string_view bucket, std::string_view key);

    std::optional<StatsData> m_StatsData;
};

}  // namespace game
